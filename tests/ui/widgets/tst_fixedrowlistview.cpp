#include "ui/widgets/FixedRowListView.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

// "row N" for as many rows as asked, counting the indexes the view asks for:
// a view that lays out every row asks for every one.
class CountingRows : public QAbstractListModel {
public:
    explicit CountingRows(int rows)
        : m_first(0)
        , m_rows(rows)
    {}

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows;
    }
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override
    {
        ++asked;
        return QAbstractListModel::index(row, column, parent);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        ++read;
        const int row = m_first + index.row();
        if (row == longRow)
            return QStringLiteral("row %1, with a note much longer than the view is wide").arg(row);
        return QStringLiteral("row %1").arg(row);
    }

    // As a live source does: new rows at the end, the oldest dropped.
    void append(int rows)
    {
        beginInsertRows({}, m_rows, m_rows + rows - 1);
        m_rows += rows;
        endInsertRows();
    }
    void dropOldest(int rows)
    {
        beginRemoveRows({}, 0, rows - 1);
        m_rows -= rows;
        m_first += rows;
        endRemoveRows();
    }

    mutable qint64 asked = 0;
    mutable qint64 read = 0;
    int longRow = -1;

private:
    int m_first;
    int m_rows;
};

QString textOf(const QModelIndex &index)
{
    return index.data().toString();
}

} // namespace

class TestFixedRowListView : public QObject {
    Q_OBJECT

private:
    CountingRows *m_rows = nullptr;
    FixedRowListView *m_view = nullptr;

    void show(int rows, int longRow = -1)
    {
        m_rows = new CountingRows(rows);
        m_rows->longRow = longRow;
        m_view = new FixedRowListView;
        m_rows->setParent(m_view);
        m_view->setModel(m_rows);
        m_view->resize(300, 200);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }

    QString topText() const { return textOf(m_view->indexAt(QPoint(5, 1))); }

private slots:
    void cleanup()
    {
        delete m_view;
        m_view = nullptr;
    }

    // Four million rows, followed live: what the view asks of the model
    // stays in proportion to the rows in sight.
    void costsTheRowsInSight()
    {
        show(4'000'000);
        m_view->scrollToBottom();
        m_view->grab();
        for (int tick = 0; tick < 10; ++tick) {
            m_rows->append(50'000);
            m_rows->dropOldest(50'000);
            m_view->scrollToBottom();
            m_view->grab();
        }
        QVERIFY2(m_rows->asked < 20'000, qPrintable(QString::number(m_rows->asked)));
        const QModelIndex last = m_rows->index(m_rows->rowCount() - 1);
        QVERIFY(m_view->viewport()->rect().contains(m_view->visualRect(last).topLeft()));
        QCOMPARE(m_view->topRow(), m_view->verticalScrollBar()->maximum());
    }

    // A row wider than the top one is shown whole, with the scroll bar to
    // reach its end; the width stays once it has passed out of sight.
    void rowsAsWideAsTheWidestInSight()
    {
        show(1000, 3);
        const QModelIndex wide = m_rows->index(3);
        const int needed = m_view->fontMetrics().horizontalAdvance(textOf(wide));
        QVERIFY(needed > m_view->viewport()->width());
        QVERIFY(m_view->visualRect(wide).width() >= needed);
        const int reach = m_view->horizontalScrollBar()->maximum();
        QVERIFY(reach >= needed - m_view->viewport()->width());
        m_view->scrollTo(m_rows->index(500), QAbstractItemView::PositionAtTop);
        m_view->grab();
        QCOMPARE(m_view->horizontalScrollBar()->maximum(), reach);
    }

    void placesRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("hint");
        QTest::addColumn<bool>("atTop");
        QTest::newRow("to the top") << 5000 << int(QAbstractItemView::PositionAtTop) << true;
        QTest::newRow("into sight from above")
            << 10 << int(QAbstractItemView::EnsureVisible) << true;
        QTest::newRow("into sight from below")
            << 90'000 << int(QAbstractItemView::EnsureVisible) << false;
        QTest::newRow("to the bottom")
            << 50'000 << int(QAbstractItemView::PositionAtBottom) << false;
        QTest::newRow("to the centre")
            << 70'000 << int(QAbstractItemView::PositionAtCenter) << false;
    }

    // Where a row is drawn and which row a point hits agree, wherever the
    // view was scrolled to.
    void placesRows()
    {
        QFETCH(int, row);
        QFETCH(int, hint);
        QFETCH(bool, atTop);
        show(100'000);
        m_view->scrollTo(m_rows->index(40'000), QAbstractItemView::PositionAtTop);
        const QModelIndex index = m_rows->index(row);
        m_view->scrollTo(index, QAbstractItemView::ScrollHint(hint));
        const QRect rect = m_view->visualRect(index);
        QVERIFY(m_view->viewport()->rect().contains(rect.adjusted(0, 0, -rect.width() + 1, 0)));
        QCOMPARE(m_view->indexAt(rect.center()), index);
        QCOMPARE(m_view->indexAt(rect.topLeft()), index);
        QCOMPARE(m_view->indexAt(rect.bottomLeft() + QPoint(0, 1)), m_rows->index(row + 1));
        QCOMPARE(rect.top() == 0, atTop);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // -1: the last row
        QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 4;
        QTest::newRow("Up at the first row") << int(Qt::Key_Up) << 0 << 0;
        QTest::newRow("Down at the last row") << int(Qt::Key_Down) << -1 << -1;
        QTest::newRow("End") << int(Qt::Key_End) << 3 << -1;
        QTest::newRow("Home") << int(Qt::Key_Home) << 500 << 0;
    }

    // The keys move the current row, and the view keeps it in sight.
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, to);
        const int rows = 1'000'000;
        show(rows);
        m_view->setFocus();
        m_view->setCurrentIndex(m_rows->index(from < 0 ? rows - 1 : from));
        QTest::keyClick(m_view, Qt::Key(key));
        const QModelIndex current = m_view->currentIndex();
        QCOMPARE(current.row(), to < 0 ? rows - 1 : to);
        QVERIFY(m_view->viewport()->rect().intersects(m_view->visualRect(current)));
    }

    void pageDownMovesBySight()
    {
        show(1000);
        m_view->setFocus();
        m_view->setCurrentIndex(m_rows->index(0));
        const int sight = m_view->verticalScrollBar()->pageStep();
        QVERIFY(sight > 1);
        QTest::keyClick(m_view, Qt::Key_PageDown);
        QCOMPARE(m_view->currentIndex().row(), sight);
    }

    // A click chooses the row under it.
    void clickChooses()
    {
        show(10'000);
        m_view->scrollTo(m_rows->index(6000), QAbstractItemView::PositionAtTop);
        const QRect rect = m_view->visualRect(m_rows->index(6002));
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(textOf(m_view->currentIndex()), QStringLiteral("row 6002"));
        QVERIFY(m_view->selectionModel()->isSelected(m_rows->index(6002)));
    }

    void droppingRows_data()
    {
        QTest::addColumn<int>("dropped");
        QTest::addColumn<QString>("top");
        QTest::newRow("above the sight") << 100 << QStringLiteral("row 500");
        QTest::newRow("up to the top row") << 500 << QStringLiteral("row 500");
        QTest::newRow("past the top row") << 600 << QStringLiteral("row 600");
    }

    // Rows dropped at the front leave the view on the rows it showed, or on
    // the oldest left.
    void droppingRows()
    {
        QFETCH(int, dropped);
        QFETCH(QString, top);
        show(10'000);
        // The current row, where it is not dropped, stays out of it.
        m_view->selectionModel()->setCurrentIndex(m_rows->index(9000),
                                                  QItemSelectionModel::NoUpdate);
        m_view->scrollTo(m_rows->index(500), QAbstractItemView::PositionAtTop);
        QCOMPARE(topText(), QStringLiteral("row 500"));
        m_rows->dropOldest(dropped);
        m_view->grab();
        QCOMPARE(topText(), top);
    }

    void typeAhead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("found"); // -1: the current row stays
        QTest::newRow("the next row that starts so") << QStringLiteral("row 17") << 5 << 17;
        QTest::newRow("round past the end") << QStringLiteral("row 3") << 1'999'990 << 3;
        QTest::newRow("nothing starts so") << QStringLiteral("zebra") << 40 << -1;
        // "row 199" is near; "row 1999" too far on from it.
        QTest::newRow("too far to look") << QStringLiteral("row 1999") << 10 << 199;
    }

    // Typing looks a bounded way on: a list of millions answers at once.
    void typeAhead()
    {
        QFETCH(QString, typed);
        QFETCH(int, from);
        QFETCH(int, found);
        // However slowly a busy machine delivers the keys, they make one word.
        QApplication::setKeyboardInputInterval(60'000);
        show(2'000'000);
        m_view->setFocus();
        m_view->setCurrentIndex(m_rows->index(from));
        m_rows->read = 0;
        QTest::keyClicks(m_view, typed);
        QCOMPARE(m_view->currentIndex().row(), found < 0 ? from : found);
        QVERIFY2(m_rows->read <= qint64(typed.size()) * (FixedRowListView::TypeAheadRows + 100),
                 qPrintable(QString::number(m_rows->read)));
    }

    // A screen reader still finds a list of rows.
    void readAsAList()
    {
        show(10'000);
        m_view->setAccessibleName(QStringLiteral("Rows"));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_view);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QVERIFY(list->tableInterface());
        QCOMPARE(list->tableInterface()->rowCount(), 10'000);
    }
};

QTEST_MAIN(TestFixedRowListView)
#include "tst_fixedrowlistview.moc"
