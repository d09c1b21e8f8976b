/*
 * Checks both directions of CharacterCode: rows to an initialiser with toCode, and text to rows
 * with fromCode. Each test runs once per row of its _data function, and QFETCH finds the columns
 * by name, so the names must match in both. A parse result is read either through its rows, where
 * the text is accepted, or through its error, where it is refused.
 */
#include "ui/custom/CharacterCode.h"

#include <QTest>

using Rows = CharacterBitmap::RowValues;

// The character as a C array initialiser and back from pasted text.
class TestCharacterCode : public QObject {
    Q_OBJECT

private slots:
    void toCode_data();
    void toCode();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void TestCharacterCode::toCode_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("code");
    QTest::newRow("ship") << Rows{30, 8, 12, 27, 12, 8, 30, 0}
                          << "{0x1E, 0x08, 0x0C, 0x1B, 0x0C, 0x08, 0x1E, 0x00}";
    // What a Send would load: the low eight bits.
    QTest::newRow("typed 40 and 300")
        << Rows{40, 300, 255, 0, 0, 0, 0, 1} << "{0x28, 0x2C, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01}";
}

void TestCharacterCode::toCode()
{
    QFETCH(Rows, rows);
    QFETCH(QString, code);
    QCOMPARE(CharacterCode::toCode(rows), code);
    // And back, as the bytes it stands for.
    Rows bytes = rows;
    // The rows may hold more than a byte, the code cannot: 300 is 0x12C, so its low byte 0x2C, or
    // 44, is what comes back.
    for (qint32 &value : bytes)
        value &= 0xFF;
    QCOMPARE(CharacterCode::fromCode(code).rows, std::optional<Rows>(bytes));
}

void TestCharacterCode::accepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("rows");
    const Rows ship{30, 8, 12, 27, 12, 8, 30, 0};
    QTest::newRow("hex in braces") << "{0x1E, 0x08, 0x0C, 0x1B, 0x0C, 0x08, 0x1E, 0x00}" << ship;
    QTest::newRow("decimal, blanks") << "30 8 12 27 12 8 30 0" << ship;
    QTest::newRow("mixed, commas without blanks") << "30,0x8,0X0c,27,12,8,0b11110,0" << ship;
    // Tries the text around the numbers as well: the 8 in the brackets must not count as a value,
    // and the comma after the last 0 must not add a ninth.
    QTest::newRow("a sketch's declaration")
        << "byte ship[8] = {\n  0b11110,\n  0b01000,\n  0x0C, 27, 12, 8, 30, 0,\n};\n"
        << ship;
    QTest::newRow("byte values") << "255 0 0 0 0 0 0 31" << Rows{255, 0, 0, 0, 0, 0, 0, 31};
}

void TestCharacterCode::accepted()
{
    QFETCH(QString, text);
    QFETCH(Rows, rows);
    const CharacterCode::Parsed parsed = CharacterCode::fromCode(text);
    // An empty optional has to end the test here, before the dereference below; the parser's own
    // error text then explains the failure.
    QVERIFY2(parsed.rows, qPrintable(parsed.error));
    QCOMPARE(*parsed.rows, rows);
}

void TestCharacterCode::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << "  \n"
                           << "There is no text to paste.";
    QTest::newRow("seven numbers") << "{1, 2, 3, 4, 5, 6, 7}"
                                   << "Found 7 numbers; a character needs 8, one per dot row.";
    QTest::newRow("nine numbers") << "1 2 3 4 5 6 7 8 9"
                                  << "Found 9 numbers; a character needs 8, one per dot row.";
    QTest::newRow("a word") << "1 2 3 four 5 6 7 8"
                            << "'four' is not a number: write decimal, 0x hexadecimal or 0b "
                               "binary.";
    QTest::newRow("bad hex digit")
        << "0x1G 0 0 0 0 0 0 0"
        << "'0x1G' is not a number: write decimal, 0x hexadecimal or 0b binary.";
    QTest::newRow("negative") << "-1 0 0 0 0 0 0 0"
                              << "'-1' is not a number: write decimal, 0x hexadecimal or 0b "
                                 "binary.";
    QTest::newRow("above a byte") << "300 0 0 0 0 0 0 0"
                                  << "300 is too large: a row takes 0 to 255.";
    // Seventeen hex digits need more than 64 bits, so they overflow a 64-bit conversion. The
    // answer must still be the one for a number that is too large, quoted as typed, and not the
    // one for a word.
    QTest::newRow("far above a byte") << "0 0 0 0 0 0 0 0x123456789ABCDEF01"
                                      << "0x123456789ABCDEF01 is too large: a row takes 0 to 255.";
    QTest::newRow("unclosed brace")
        << "{1, 2, 3, 4, 5, 6, 7, 8"
        << "The braces do not match: use one list like {0x1E, 0x08, ...}.";
}

void TestCharacterCode::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const CharacterCode::Parsed parsed = CharacterCode::fromCode(text);
    QVERIFY(!parsed.rows);
    QCOMPARE(parsed.error, error);
}

// Text and numbers are all it handles, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestCharacterCode)
#include "tst_charactercode.moc"
