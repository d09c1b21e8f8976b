// A bare Qt window and nothing else: what the idle benchmark holds the
// program's resident memory against. With --text it is instead the least a
// window that speaks to its user shows: a main window with a menu and one
// line of text, so that the fonts and text shaping are loaded too.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto main = std::make_unique<QMainWindow>();
        main->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        main->setCentralWidget(new QLabel(QStringLiteral("Ready")));
        window = std::move(main);
    } else {
        window = std::make_unique<QWidget>();
    }
    window->resize(640, 480);
    window->show();
    return app.exec();
}
