/*
 * Checks a lazily created window handle with a factory that counts its own calls. Each test takes
 * handles from a Maker on a parent widget, then compares the count, the window's name and what the
 * handles answer. Asking whether a window is made must not create one, while get() and the arrow
 * operator do.
 */
#include "ui/main/WindowOnDemand.h"

#include <QTest>
#include <QWidget>

#include <memory>

// A window made on first use: once, shared by copies, set up whatever the
// order, and never made again once its owner has destroyed it.
class TestWindowOnDemand : public QObject {
    Q_OBJECT

private slots:
    void madeOnceOnFirstUse();
    void setUpsReachTheWindowWhicheverComesFirst();
    void noWindowWithoutMakerOrOwner();
};

namespace {

struct Maker {
    QWidget *owner;
    int made = 0;

    WindowOnDemand<QWidget> onDemand()
    {
        // The lambda holds a pointer to this Maker, so the Maker has to stay in place while a
        // handle can still create.
        return WindowOnDemand<QWidget>([this] {
            ++made;
            auto *window = new QWidget(owner, Qt::Window);
            // The number goes into the name, so a second creation would show as made2.
            window->setObjectName(QStringLiteral("made%1").arg(made));
            return window;
        });
    }
};

} // namespace

void TestWindowOnDemand::madeOnceOnFirstUse()
{
    QWidget owner;
    Maker maker{&owner};
    const WindowOnDemand<QWidget> window = maker.onDemand();
    const WindowOnDemand<QWidget> copy = window;
    QVERIFY(window);
    QVERIFY(!window.made());
    QCOMPARE(maker.made, 0);

    // The copy creates the window and the original then reports it, so both work on one shared
    // state.
    QCOMPARE(copy->objectName(), QStringLiteral("made1"));
    QVERIFY(window.made());
    QCOMPARE(window.get(), copy.get());
    QCOMPARE(maker.made, 1);
}

void TestWindowOnDemand::setUpsReachTheWindowWhicheverComesFirst()
{
    QWidget owner;
    Maker maker{&owner};
    const WindowOnDemand<QWidget> window = maker.onDemand();
    QStringList log;
    window.whenMade(
        [&log](QWidget &made) { log << QStringLiteral("before ") + made.objectName(); });
    QVERIFY(log.isEmpty());
    QVERIFY(!window.made());

    window.get();
    window.get();
    QCOMPARE(log, QStringList{"before made1"});
    window.whenMade([&log](QWidget &made) { log << QStringLiteral("after ") + made.objectName(); });
    QCOMPARE(log, QStringList({"before made1", "after made1"}));
}

void TestWindowOnDemand::noWindowWithoutMakerOrOwner()
{
    const WindowOnDemand<QWidget> none;
    QVERIFY(!none);
    bool setUp = false;
    none.whenMade([&setUp](QWidget &) { setUp = true; });
    QCOMPARE(none.get(), nullptr);
    QVERIFY(!setUp);

    // Made, then destroyed with its owner: gone, not made again.
    auto owner = std::make_unique<QWidget>();
    Maker maker{owner.get()};
    const WindowOnDemand<QWidget> window = maker.onDemand();
    // Creating it first matters: the null after the reset then comes from the destruction, not
    // from a window that was never made.
    QVERIFY(window.get());
    owner.reset();
    QCOMPARE(window.get(), nullptr);
    window.whenMade([&setUp](QWidget &) { setUp = true; });
    QVERIFY(!setUp);
    QCOMPARE(maker.made, 1);
}

QTEST_MAIN(TestWindowOnDemand)
#include "tst_windowondemand.moc"
