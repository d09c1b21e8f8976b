/*
 * Checks how parallel ports are found in a directory tree laid out like the kernel's proc entries,
 * and how the text of a base-addr file becomes an address. The parser is tried on its own with a
 * table of texts; the listing then runs on a temporary tree of good and bad entries, so the result
 * does not depend on the ports of the machine.
 */
#include "platform/ParportList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestParportList : public QObject {
    Q_OBJECT

private slots:
    void baseAddress_data();
    void baseAddress();
    void entriesOfAProcTree();
    void missingProcTree();
};

void TestParportList::baseAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");
    // The first decimal number counts: 888 is 378 in hexadecimal, and the 1912 after the tab is
    // ignored.
    QTest::newRow("base and high base") << "888\t1912\n" << 0x378;
    QTest::newRow("one number") << "632\n" << 0x278;
    QTest::newRow("leading space") << "  956 -1\n" << 0x3BC;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not a number") << "none\n" << 0;
    QTest::newRow("hexadecimal is not read as such") << "0x378\n" << 0;
    // 65535 (FFFF) is the largest value accepted; one more gives 0, the same answer as a text
    // without a number.
    QTest::newRow("too large for an I/O address") << "65536\n" << 0;
    QTest::newRow("largest address") << "65535" << 0xFFFF;
}

void TestParportList::baseAddress()
{
    QFETCH(QString, text);
    QFETCH(int, base);
    QCOMPARE(int(parseBaseAddress(text.toStdString())), base);
}

namespace {

void addEntry(const QDir &root, const QString &name, const QByteArray &baseAddr)
{
    QVERIFY(root.mkpath(name));
    // A null array leaves the directory without a base-addr file, whereas an empty but non-null
    // one would create an empty file.
    if (baseAddr.isNull())
        return;
    QFile file(root.filePath(name + QStringLiteral("/base-addr")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(baseAddr);
}

} // namespace

void TestParportList::entriesOfAProcTree()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    // Made in the order 10, 0, 1 while the expected list runs 0, 1, 10, so the result must not
    // follow the order of creation.
    addEntry(root, QStringLiteral("parport10"), "956\t-1\n");
    addEntry(root, QStringLiteral("parport0"), "888\t1912\n");
    addEntry(root, QStringLiteral("parport1"), "632\t1656\n");
    addEntry(root, QStringLiteral("default"), "888\n");       // not a port
    addEntry(root, QStringLiteral("parportx"), "888\n");      // no number
    addEntry(root, QStringLiteral("parport2"), QByteArray()); // no base-addr
    addEntry(root, QStringLiteral("parport3"), "garbage\n");  // unreadable base
    addEntry(root, QStringLiteral("xparport4"), "888\n");     // prefix elsewhere

    QStringList found;
    for (const ParportEntry &entry : listParports(dir.path().toStdString()))
        found << QStringLiteral("%1=%2").arg(entry.number).arg(entry.base, 0, 16);
    QCOMPARE(found.join(QLatin1Char(' ')), QStringLiteral("0=378 1=278 10=3bc"));
}

void TestParportList::missingProcTree()
{
    QTemporaryDir dir;
    QVERIFY(listParports(dir.filePath(QStringLiteral("absent")).toStdString()).empty());
}

QTEST_GUILESS_MAIN(TestParportList)
#include "tst_parportlist.moc"
