#include "FakeUserInteraction.h"
#include "MainWindowRig.h"
#include "lcd/TextSender.h"
#include "text/TextFile.h"
#include "ui/main/TextGroup.h"
#include "ui/widgets/ProgramFont.h"

#include <QApplication>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>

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
    void refused_data();
    void refused();
    void everyByteButNulKept();
    void largeFile_data();
    void largeFile();
    void dialogOffersTextFilesFirst();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Runs Load on the file as if the user had chosen it; the fake user collects
    // what the error box would have said.
    TextGroup::LoadResult loadAsChosen(const QString &fileName);
    QPlainTextEdit *box() const { return m_rig->window.textGroup()->textBox(); }

    std::unique_ptr<MainWindowRig> m_rig;
    std::unique_ptr<QTemporaryDir> m_dir;
    FakeUserInteraction m_user;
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
    // No test waits on a real error box.
    m_user = {};
    m_rig->window.textGroup()->setUserInteraction(m_user);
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

TextGroup::LoadResult TestLoad::loadAsChosen(const QString &fileName)
{
    TextGroup *group = m_rig->window.textGroup();
    m_user.filesToChoose = {fileName};
    return group->Load();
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
    // As the A00 ROM shows them: e acute as a plain e, the euro sign as "?",
    // and u umlaut as its own code.
    QTest::newRow("Latin-1") << QByteArray("\xFCt\xE9") << QStringLiteral("\u00fct\u00e9")
                             << QByteArray("\xF5te");
    QTest::newRow("UTF-8") << QByteArray("\xC3\xBCt\xC3\xA9 \xE2\x82\xAC")
                           << QStringLiteral("\u00fct\u00e9 \u20ac") << QByteArray("\xF5te ?");
    QTest::newRow("Latin-1 ending in a UTF-8 lead byte")
        << QByteArray("Caf\xE9") << QStringLiteral("Caf\u00e9") << QByteArray("Cafe");
    QTest::newRow("UTF-8 cut short in its last character")
        << QByteArray("ok \xE2\x82") << QStringLiteral("ok \u00e2\u0082") << QByteArray("ok a?");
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
    QCOMPARE(m_rig->window.sender().sendBuffer().values(), sendBuffer);
}

void TestLoad::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    const QString cannotOpen = QStringLiteral("Cannot open \"%1\": ");
    QTest::newRow("missing") << "missing" << cannotOpen + "No such file or directory.";
    QTest::newRow("a directory") << "directory" << cannotOpen + "File to open is a directory.";
    QTest::newRow("no permission") << "no permission" << cannotOpen + "Permission denied.";
    QTest::newRow("a byte above the size limit")
        << "too large" << cannotOpen + "File too large: Load takes at most 4 MiB.";
    const QString binary =
        QStringLiteral("\"%1\" looks like a binary file, not text: it holds NUL bytes. "
                       "Nothing was loaded.");
    QTest::newRow("binary: a NUL among text") << "nul inside" << binary;
    QTest::newRow("binary: a lone NUL at the end") << "nul at the end" << binary;
}

void TestLoad::refused()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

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
    } else if (kind == QLatin1String("nul inside")) {
        fileName = writeFile(QStringLiteral("image.txt"), QByteArray("PNG\r\n\0\0\x01text", 12));
    } else if (kind == QLatin1String("nul at the end")) {
        fileName = writeFile(QStringLiteral("tail.txt"), QByteArray("Hello\0", 6));
    }
    box()->setPlainText(QStringLiteral("kept"));

    QCOMPARE(loadAsChosen(fileName), TextGroup::LoadResult::Failed);
    QCOMPARE(m_user.errors, QStringList{message.arg(fileName)});
    QCOMPARE(box()->toPlainText(), QStringLiteral("kept"));
    QVERIFY(m_rig->rig.log.isEmpty());
}

void TestLoad::everyByteButNulKept()
{
    // Control bytes are text enough: only a NUL makes a file binary.
    QByteArray bytes;
    for (int i = 0; i < 4 * 256; ++i) {
        if (i % 256 != 0)
            bytes.append(char(i));
    }
    QCOMPARE(loadAsChosen(writeFile(QStringLiteral("b.bin"), bytes)),
             TextGroup::LoadResult::Loaded);
    QVERIFY(m_user.errors.isEmpty());

    // Every byte one unit, none lost: each CR and LF a line break of its own,
    // the other control bytes the pass's to judge, the rest characters.
    QString expected;
    for (const char byte : std::as_const(bytes)) {
        const auto value = std::uint8_t(byte);
        expected += value == '\r' || value == '\n' ? QStringLiteral("bb")
                    : value < 0x20                 ? QStringLiteral("b")
                                                   : QStringLiteral("c");
    }
    m_rig->click("Button7");
    QString kinds;
    for (const LcdText::Unit &unit : m_rig->window.sender().sendBuffer().units())
        kinds += unit.isCharacter ? u'c' : u'b';
    QCOMPARE(kinds, expected);
}

void TestLoad::largeFile_data()
{
    QTest::addColumn<bool>("lines");
    QTest::addColumn<qint64>("size");

    // One long line takes the box far longer to lay out than many short ones.
    QTest::newRow("short lines up to the size limit") << true << MaxTextFileSize;
    QTest::newRow("one line of random bytes but NUL") << false << qint64(1024 * 1024);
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
        bytes.replace('\n', ' ').replace('\r', ' ').replace('\0', ' ');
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
