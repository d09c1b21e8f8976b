#include "MainWindowRig.h"
#include "lcd/TextSender.h"
#include "ui/main/TextFile.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

// Load: a file's text into the box, line breaks and encodings, files that
// cannot be read, and binary and large files.
class TestLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loads_data();
    void loads();
    void unreadable_data();
    void unreadable();
    void binaryFileKeepsEveryByte();
    void largeFile_data();
    void largeFile();
    void dialogOffersTextFilesFirst();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Runs load, closing the error box that it may show; returns the box's
    // title, icon and text, or nothing when no box came up.
    QStringList loadWithErrorBox(const QString &fileName);
    QPlainTextEdit *box() const { return m_rig->window.textGroup()->textBox(); }

    std::unique_ptr<MainWindowRig> m_rig;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLoad::initTestCase()
{
    QApplication::setFont(programFont());
}

void TestLoad::init()
{
    m_rig = std::make_unique<MainWindowRig>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLoad::cleanup()
{
    m_rig.reset();
    m_dir.reset();
}

QString TestLoad::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir->filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

QStringList TestLoad::loadWithErrorBox(const QString &fileName)
{
    QStringList shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->windowTitle() << QString::number(box->icon()) << box->text();
            box->close();
        }
    });
    poll.start(10);
    m_rig->window.textGroup()->loadFile(fileName);
    return shown;
}

void TestLoad::loads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("sendBuffer");

    QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << "one\ntwo\n"
                           << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("lone CR") << QByteArray("one\rtwo\r") << "one\ntwo\n"
                             << QByteArray("one\r\ntwo\r\n");
    QTest::newRow("lone LF") << QByteArray("one\ntwo") << "one\ntwo" << QByteArray("one\r\ntwo");
    QTest::newRow("LF CR is two breaks")
        << QByteArray("a\n\rb") << "a\n\nb" << QByteArray("a\r\n\r\nb");
    QTest::newRow("Latin-1") << QByteArray("\xE9t\xE9") << QStringLiteral("\u00e9t\u00e9")
                             << QByteArray("\xE9t\xE9");
    QTest::newRow("UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC")
                           << QStringLiteral("\u00e9t\u00e9 \u20ac") << QByteArray("\xE9t\xE9 ?");
    QTest::newRow("Latin-1 ending in a UTF-8 lead byte")
        << QByteArray("Caf\xE9") << QStringLiteral("Caf\u00e9") << QByteArray("Caf\xE9");
    QTest::newRow("UTF-8 cut short in its last character")
        << QByteArray("ok \xE2\x82") << QStringLiteral("ok \u00e2\u0082")
        << QByteArray("ok \xE2\x82");
    QTest::newRow("UTF-8 byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBFok") << "ok" << QByteArray("ok");
    QTest::newRow("empty file") << QByteArray() << "" << QByteArray();
}

void TestLoad::loads()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QByteArray, sendBuffer);

    QVERIFY(m_rig->window.textGroup()->loadFile(writeFile(QStringLiteral("t.txt"), file)));
    QCOMPARE(box()->toPlainText(), text);
    // Nothing is sent until Send Data.
    QVERIFY(m_rig->rig.log.isEmpty());
    m_rig->click("Button7");
    QCOMPARE(m_rig->window.sender().SendBuffer, sendBuffer);
}

void TestLoad::unreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("a directory") << "directory"
                                 << "File to open is a directory";
    QTest::newRow("no permission") << "no permission"
                                   << "Permission denied";
    QTest::newRow("above the size limit") << "too large"
                                          << "File too large";
}

void TestLoad::unreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QString fileName = m_dir->filePath(QStringLiteral("missing.txt"));
    if (kind == QLatin1String("directory")) {
        fileName = m_dir->path();
    } else if (kind == QLatin1String("no permission")) {
        fileName = writeFile(QStringLiteral("secret.txt"), "x");
        QFile::setPermissions(fileName, {});
        if (QFile file(fileName); file.open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions");
    } else if (kind == QLatin1String("too large")) {
        QFile file(m_dir->filePath(QStringLiteral("large.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(MaxTextFileSize + 1));
        fileName = file.fileName();
    }
    box()->setPlainText(QStringLiteral("kept"));

    const QStringList shown = loadWithErrorBox(fileName);
    QCOMPARE(shown, (QStringList{"Tavelo", QString::number(QMessageBox::Critical),
                                 QStringLiteral("Cannot open \"%1\": %2.").arg(fileName, reason)}));
    QCOMPARE(box()->toPlainText(), QStringLiteral("kept"));
}

void TestLoad::binaryFileKeepsEveryByte()
{
    QByteArray bytes;
    for (int i = 0; i < 4 * 256; ++i)
        bytes.append(char(i));
    QVERIFY(m_rig->window.textGroup()->loadFile(writeFile(QStringLiteral("b.bin"), bytes)));

    // Every byte a character, each CR and LF made a line break of its own.
    QByteArray expected;
    for (const char byte : std::as_const(bytes))
        expected.append(byte == '\r' || byte == '\n' ? QByteArray("\r\n") : QByteArray(1, byte));
    m_rig->click("Button7");
    QCOMPARE(m_rig->window.sender().SendBuffer, expected);
}

void TestLoad::largeFile_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<qint64>("size");

    // One long line takes the box far longer to lay out than many short ones.
    QTest::newRow("short lines up to the size limit") << true << MaxTextFileSize;
    QTest::newRow("one line of random bytes") << false << qint64(1024 * 1024);
}

void TestLoad::largeFile()
{
    QFETCH(bool, lines);
    QFETCH(qint64, size);

    QByteArray bytes(size, 'x');
    quint32 seed = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        if (lines)
            bytes[i] = i % 64 == 63 ? '\n' : char('a' + seed % 26);
        else
            bytes[i] = char(seed >> 24);
    }
    if (!lines)
        bytes.replace('\n', ' ').replace('\r', ' ');
    m_rig->window.show();
    QVERIFY(m_rig->window.textGroup()->loadFile(writeFile(QStringLiteral("big"), bytes)));
    QTest::qWait(1);
    QCOMPARE(box()->document()->characterCount() - 1, bytes.size());
}

void TestLoad::dialogOffersTextFilesFirst()
{
    // Inspected, never run: a running dialog's folder model loads in a thread
    // of its own and races with whatever the test does to it.
    const std::unique_ptr<QFileDialog> dialog = TextGroup::createLoadDialog(&m_rig->window);
    QCOMPARE(dialog->nameFilters(), (QStringList{"Text Files (*.txt)", "All Files (*)"}));
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Text Files (*.txt)"));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QVERIFY(m_rig->rig.log.isEmpty());
}

QTEST_MAIN(TestLoad)
#include "tst_load.moc"
