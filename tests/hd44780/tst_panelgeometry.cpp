/*
 * Checks how panel cells map to DDRAM addresses, and how a caption such as "4x16" becomes a
 * display type. The row tests compare start addresses and whole rows, the latter folded into short
 * text by runs(). Further tests sweep each offered type over a full turn of the display shift and
 * probe cells outside the panel. An address of -1 stands for a cell that shows nothing.
 */
#include "hd44780/PanelGeometry.h"

#include <QTest>

#include <climits>
#include <set>

using PanelGeometry::DisplayType;

// Needed for DisplayType to serve as a test data column, and it has to stand at global scope,
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(DisplayType)

namespace {

// Addresses as hexadecimal runs: {0x15 .. 0x27, 0x00} reads "15-27 0".
QString runs(const std::vector<int> &addresses)
{
    QStringList parts;
    std::size_t i = 0;
    while (i < addresses.size()) {
        std::size_t j = i;
        // Extends the run while the next address is exactly one higher. A wrap from 27 to 0 breaks
        // it, so the place where a row wraps shows up in the expected text.
        while (j + 1 < addresses.size() && addresses[j + 1] == addresses[j] + 1)
            ++j;
        QString part = QString::number(addresses[i], 16);
        if (j > i)
            part += QLatin1Char('-') + QString::number(addresses[j], 16);
        parts << part;
        // Continues after the last address of the run, so each address is printed in one run only.
        i = j + 1;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestPanelGeometry : public QObject {
    Q_OBJECT

private slots:
    void rowStart_data();
    void rowStart();
    void rowAddresses_data();
    void rowAddresses();
    void secondLineIsDarkInOneLineMode();
    void everyTypeShowsDistinctValidAddresses();
    void outOfRangeCells();
    void fromCaption_data();
    void fromCaption();
};

void TestPanelGeometry::rowStart_data()
{
    QTest::addColumn<DisplayType>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected");

    QTest::newRow("1x8 row 0") << DisplayType{1, 8} << 0 << 0x00;
    QTest::newRow("1x40 row 0") << DisplayType{1, 40} << 0 << 0x00;
    QTest::newRow("2x16 row 1") << DisplayType{2, 16} << 1 << 0x40;
    QTest::newRow("2x40 row 1") << DisplayType{2, 40} << 1 << 0x40;
    QTest::newRow("4x16 row 1") << DisplayType{4, 16} << 1 << 0x40;
    // Rows 2 and 3 continue the two controller lines where rows 0 and 1 end: 0 + 16 = 0x10 and
    // 0x40 + 16 = 0x50. With 20 columns the same rule gives 0x14 and 0x54.
    QTest::newRow("4x16 row 2") << DisplayType{4, 16} << 2 << 0x10;
    QTest::newRow("4x16 row 3") << DisplayType{4, 16} << 3 << 0x50;
    QTest::newRow("4x20 row 2") << DisplayType{4, 20} << 2 << 0x14;
    QTest::newRow("4x20 row 3") << DisplayType{4, 20} << 3 << 0x54;
    QTest::newRow("1x16 has no row 1") << DisplayType{1, 16} << 1 << -1;
    QTest::newRow("negative row") << DisplayType{2, 16} << -1 << -1;
    // An unknown type has no rows at all, so even row 0 gives -1.
    QTest::newRow("unknown type 3x16") << DisplayType{3, 16} << 0 << -1;
}

void TestPanelGeometry::rowStart()
{
    QFETCH(DisplayType, type);
    QFETCH(int, row);
    QFETCH(int, expected);
    QCOMPARE(PanelGeometry::rowStart(type, row), expected);
}

void TestPanelGeometry::rowAddresses_data()
{
    QTest::addColumn<DisplayType>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("shift");
    // Two-line mode has two rings of 40 addresses, 0-27 and 40-67; one-line mode has a single ring
    // of 80, 0-4f.
    QTest::addColumn<bool>("twoLines");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("1x8") << DisplayType{1, 8} << 0 << 0 << true << "0-7";
    QTest::newRow("2x16 row 1") << DisplayType{2, 16} << 1 << 0 << true << "40-4f";
    QTest::newRow("2x40 row 1") << DisplayType{2, 40} << 1 << 0 << true << "40-67";
    QTest::newRow("4x16 row 2") << DisplayType{4, 16} << 2 << 0 << true << "10-1f";
    QTest::newRow("4x16 row 3") << DisplayType{4, 16} << 3 << 0 << true << "50-5f";
    QTest::newRow("4x20 row 2") << DisplayType{4, 20} << 2 << 0 << true << "14-27";
    QTest::newRow("4x20 row 3") << DisplayType{4, 20} << 3 << 0 << true << "54-67";
    // The row starts at 14 + 1 = 15 and its last column passes 27, so it wraps to 0. Row 3 wraps
    // to 40 instead, because each line turns within its own ring.
    QTest::newRow("4x20 row 2, shift 1") << DisplayType{4, 20} << 2 << 1 << true << "15-27 0";
    QTest::newRow("4x20 row 3, shift 1") << DisplayType{4, 20} << 3 << 1 << true << "55-67 40";
    // Shift 30 is 1e: ten cells reach 27 and the other six wrap to 0-5.
    QTest::newRow("4x16 row 0, shift 30") << DisplayType{4, 16} << 0 << 30 << true << "1e-27 0-5";
    // A negative shift turns the other way: -1 becomes 39, which is 27.
    QTest::newRow("2x16 row 0, shift right") << DisplayType{2, 16} << 0 << -1 << true << "27 0-e";
    QTest::newRow("2x16 row 1, shift 39") << DisplayType{2, 16} << 1 << 39 << true << "67 40-4e";
    QTest::newRow("2x16 row 1, shift 40") << DisplayType{2, 16} << 1 << 40 << true << "40-4f";
    QTest::newRow("1x40, shift 1") << DisplayType{1, 40} << 0 << 1 << true << "1-27 0";
    QTest::newRow("one line: 1x16, shift 30") << DisplayType{1, 16} << 0 << 30 << false << "1e-2d";
    // Shift 70 is 46 in the ring of 80: ten cells up to 4f, then six from 0.
    QTest::newRow("one line: 1x16, shift 70") << DisplayType{1, 16} << 0 << 70 << false << "46-4f 0-5";
    QTest::newRow("one line: 4x20 row 2") << DisplayType{4, 20} << 2 << 0 << false << "14-27";
    // INT_MAX modulo 40 is 7, which gives 7-e. Adding a column to the unreduced shift would
    // overflow an int.
    QTest::newRow("huge shift") << DisplayType{1, 8} << 0 << INT_MAX << true << "7-e";
    // INT_MIN leaves a remainder of -8 modulo 40, which has to be brought up to 32, or 20, before
    // it can serve as an address.
    QTest::newRow("huge negative shift") << DisplayType{1, 8} << 0 << INT_MIN << true << "20-27";
    // clang-format on
}

void TestPanelGeometry::rowAddresses()
{
    QFETCH(DisplayType, type);
    QFETCH(int, row);
    QFETCH(int, shift);
    QFETCH(bool, twoLines);
    QFETCH(QString, expected);
    QCOMPARE(runs(PanelGeometry::rowAddresses(type, row, shift, twoLines)), expected);
}

void TestPanelGeometry::secondLineIsDarkInOneLineMode()
{
    for (int row : {1, 3}) {
        for (int addr : PanelGeometry::rowAddresses({4, 16}, row, 0, false))
            QCOMPARE(addr, -1);
    }
    QCOMPARE(PanelGeometry::cellAddress({2, 16}, 1, 0, 0, false), -1);
}

void TestPanelGeometry::everyTypeShowsDistinctValidAddresses()
{
    for (const DisplayType &type : PanelGeometry::DisplayTypes) {
        // Forty shifts are one full turn of a two-line ring, so larger shifts would only repeat
        // these.
        for (int shift = 0; shift < 40; ++shift) {
            // Starts afresh for each shift but is shared by the rows, so an address that appears
            // in two rows of one picture is caught as well.
            std::set<int> seen;
            for (int row = 0; row < type.rows; ++row) {
                const auto addresses = PanelGeometry::rowAddresses(type, row, shift, true);
                QCOMPARE(int(addresses.size()), type.columns);
                for (int addr : addresses) {
                    // The gap from 28 to 3f belongs to neither line in two-line mode, and -1 fails
                    // here too.
                    const bool valid = (addr >= 0 && addr < 0x28) || (addr >= 0x40 && addr < 0x68);
                    QVERIFY2(valid, qPrintable(QString::number(addr, 16)));
                    // insert() reports false in second when the address was already in the set.
                    QVERIFY(seen.insert(addr).second);
                }
            }
        }
    }
}

void TestPanelGeometry::outOfRangeCells()
{
    // Columns count from 0, so 16 is the first one past a 16-column row.
    QCOMPARE(PanelGeometry::cellAddress({2, 16}, 0, 16, 0, true), -1);
    QCOMPARE(PanelGeometry::cellAddress({2, 16}, 0, -1, 0, true), -1);
    QCOMPARE(PanelGeometry::cellAddress({2, 16}, 2, 0, 0, true), -1);
    // A row that does not exist gives an empty list, whereas a single cell outside the panel gives
    // -1.
    QVERIFY(PanelGeometry::rowAddresses({4, 16}, 4, 0, true).empty());
    QVERIFY(PanelGeometry::rowAddresses({0, 0}, 0, 0, true).empty());
}

void TestPanelGeometry::fromCaption_data()
{
    QTest::addColumn<QString>("caption");
    // Zero rows marks a caption that must be refused; fromCaption() then expects no value.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");

    QTest::newRow("1x8") << "1x8" << 1 << 8;
    QTest::newRow("2x40") << "2x40" << 2 << 40;
    QTest::newRow("4x16") << "4x16" << 4 << 16;
    QTest::newRow("4x20") << "4x20" << 4 << 20;
    QTest::newRow("not offered: 3x16") << "3x16" << 0 << 0;
    QTest::newRow("not offered: 1x12") << "1x12" << 0 << 0;
    QTest::newRow("no columns") << "4x" << 0 << 0;
    // The caption must match as a whole: added spaces, a capital X or a leading zero are not
    // forgiven.
    QTest::newRow("trailing space") << "4x16 " << 0 << 0;
    QTest::newRow("leading space") << " 1x8" << 0 << 0;
    QTest::newRow("capital X") << "4X16" << 0 << 0;
    QTest::newRow("leading zero") << "01x8" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void TestPanelGeometry::fromCaption()
{
    QFETCH(QString, caption);
    QFETCH(int, rows);
    QFETCH(int, columns);
    // Kept in a named variable because the call below gets a pointer into its bytes.
    const QByteArray text = caption.toLatin1();
    const auto type =
        PanelGeometry::displayTypeFromCaption({text.constData(), std::size_t(text.size())});
    QCOMPARE(type.has_value(), rows != 0);
    // A refused caption has nothing to dereference. The parentheses around the expected type keep
    // its comma from splitting the macro's arguments.
    if (type)
        QCOMPARE(*type, (DisplayType{rows, columns}));
}

QTEST_GUILESS_MAIN(TestPanelGeometry)
#include "tst_panelgeometry.moc"
