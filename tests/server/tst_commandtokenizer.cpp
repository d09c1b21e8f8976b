/*
 * Feeds raw command lines to tokenizeCommand and checks the words or the error that come back. The
 * input is bytes, because a line may hold invalid UTF-8, while the words are QStrings. One table
 * holds lines that must split with an empty error, the other lines that must be refused with no
 * words at all.
 */
#include "server/CommandTokenizer.h"

#include <QTest>

class TestCommandTokenizer : public QObject {
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void refused_data();
    void refused();
};

void TestCommandTokenizer::words_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain words") << QByteArray("screen_add  C") << QStringList{"screen_add", "C"};
    QTest::newRow("tabs and a CR left by CR LF")
        << QByteArray("\twidget_del\tC  one\r") << QStringList{"widget_del", "C", "one"};
    QTest::newRow("blank line") << QByteArray(" \t ") << QStringList{};
    QTest::newRow("quoted text keeps its blanks")
        << QByteArray("widget_set C one 1 1 \"CPU  12%\"")
        << QStringList{"widget_set", "C", "one", "1", "1", "CPU  12%"};
    QTest::newRow("braces group") << QByteArray("screen_set C -name {CPU Use:host}")
                                  << QStringList{"screen_set", "C", "-name", "CPU Use:host"};
    // Only the outer pair is removed. The inner braces are counted, so the first closing one does
    // not end the word, and they stay in the text.
    QTest::newRow("braces nest") << QByteArray("x {a {b} c}") << QStringList{"x", "a {b} c"};
    QTest::newRow("quote inside braces is plain")
        << QByteArray("x {say \"hi\"}") << QStringList{"x", "say \"hi\""};
    // In the raw literal the backslashes reach the tokenizer, which turns \n and \t into a real
    // line end and tab.
    QTest::newRow("escapes in quotes")
        << QByteArray(R"(x "a \"b\" \\ c\nd\te")") << QStringList{"x", "a \"b\" \\ c\nd\te"};
    QTest::newRow("escaped brace") << QByteArray(R"(x {a \} b})") << QStringList{"x", "a } b"};
    QTest::newRow("backslash outside quotes is plain")
        << QByteArray(R"(x a\nb)") << QStringList{"x", R"(a\nb)"};
    // Quotes do not split a word: a, "b c" and d join into "ab cd".
    QTest::newRow("quoted part inside a word")
        << QByteArray("x a\"b c\"d e") << QStringList{"x", "ab cd", "e"};
    QTest::newRow("empty quotes are an empty word")
        << QByteArray("widget_set C t \"\"") << QStringList{"widget_set", "C", "t", ""};
    // The literal is cut before the e because a hex escape takes in every hex digit that follows
    // it.
    QTest::newRow("UTF-8 text") << QByteArray("x \"Gr\xC3\xBC\xC3\x9F"
                                              "e \xE2\x82\xAC\"")
                                << QStringList{"x", QStringLiteral("Grüße €")};
}

void TestCommandTokenizer::words()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, expected);

    const CommandWords result = tokenizeCommand(line);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.words, expected);
}

void TestCommandTokenizer::refused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("error");

    QTest::newRow("open quote") << QByteArray("x \"abc") << "Unterminated quote";
    // Two braces open and one closes, so the outer one is still open at the end.
    QTest::newRow("open brace") << QByteArray("x {a {b}") << "Unterminated brace";
    QTest::newRow("backslash at the end of a quote")
        << QByteArray("x \"abc\\") << "Unterminated quote";
    QTest::newRow("Latin-1 byte") << QByteArray("x \"Gr\xFC\xDF"
                                                "e\"")
                                  << "Invalid UTF-8 in the line";
    // 0xC0 0xAF spells the slash, 0x2F, in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong slash") << QByteArray("x \xC0\xAF") << "Invalid UTF-8 in the line";
    // These bytes would decode to U+D800, half of a surrogate pair.
    QTest::newRow("encoded surrogate")
        << QByteArray("x \xED\xA0\x80") << "Invalid UTF-8 in the line";
    QTest::newRow("cut sequence at the end")
        << QByteArray("x \xE2\x82") << "Invalid UTF-8 in the line";
}

void TestCommandTokenizer::refused()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, error);

    const CommandWords result = tokenizeCommand(line);
    QCOMPARE(result.error, error);
    // The x before the fault was a good word, yet it is not handed out either.
    QVERIFY(result.words.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandTokenizer)
#include "tst_commandtokenizer.moc"
