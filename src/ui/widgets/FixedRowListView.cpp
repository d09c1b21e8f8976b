/*
 * A list view that computes where rows are instead of laying each one out. All rows share one
 * height and the vertical scroll bar's value is the number of the top row, so rowAt() and yOfRow()
 * convert between rows and pixels for painting, hit testing and selection. rowSize() measures the
 * rows in sight and keeps the result until doItemsLayout() or a change of font or style drops it.
 * The base class's layout then calls updateGeometries(), which sets the scroll bars from the new
 * size.
 */
#include "ui/widgets/FixedRowListView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

FixedRowListView::FixedRowListView(QWidget *parent)
    : QListView(parent)
{
    setUniformItemSizes(true);
    // Makes one step of the bar one row; topRow() relies on it.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
}

int FixedRowListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// Measured on first use after the cache was dropped. The top row decides the height for all, with
// the font's height standing in for an empty list or a row without one. The width starts from
// m_widest, so it does not shrink when narrower rows are in sight.
QSize FixedRowListView::rowSize() const
{
    if (!m_rowSize.isValid()) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const int rows = rowCount();
        const int top = std::clamp(topRow(), 0, std::max(rows - 1, 0));
        int height = 0;
        int width = m_widest;
        // Down to the row cut by the viewport's bottom edge.
        for (int row = top; row < rows; ++row) {
            const QModelIndex index = model()->index(row, 0, rootIndex());
            const QSize size = itemDelegateForIndex(index)->sizeHint(option, index);
            if (row == top)
                height = size.height() > 0 ? size.height() : fontMetrics().height();
            width = std::max(width, size.width());
            // With rows 18 high and a viewport of 100, this stops after six rows, as 6 * 18 = 108.
            if ((row - top + 1) * height >= viewport()->height())
                break;
        }
        if (height <= 0)
            height = fontMetrics().height();
        m_widest = width;
        m_rowSize = QSize(width, height);
    }
    return m_rowSize;
}

// At least 1, because the other methods divide by it.
int FixedRowListView::rowHeight() const
{
    return std::max(rowSize().height(), 1);
}

// Counts whole rows only, and at least one, so that Page Up and Page Down move even in a very low
// view.
int FixedRowListView::rowsInSight() const
{
    return std::max(viewport()->height() / rowHeight(), 1);
}

int FixedRowListView::topRow() const
{
    return verticalScrollBar()->value();
}

int FixedRowListView::rowAt(int y) const
{
    // Rounds down for points above the viewport too.
    const int h = rowHeight();
    // With h = 20, y = -1 and y = -20 give step -1, and y = -21 gives -2. Plain division would
    // turn -1 into 0, the top row. The result may lie before the first row or after the last, so
    // callers check or clamp it.
    const int step = y >= 0 ? y / h : -((-y + h - 1) / h);
    return topRow() + step;
}

int FixedRowListView::yOfRow(int row) const
{
    // Far rows stay far without overflowing.
    const qint64 y = qint64(row - topRow()) * rowHeight();
    // Half the range of int leaves room to add a row's height when a rectangle is made from it.
    return int(std::clamp<qint64>(y, INT_MIN / 2, INT_MAX / 2));
}

QRect FixedRowListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0)
        return {};
    // The bar's maximum plus its page is the full width of the contents: 150 + 200 = 350 for a
    // viewport of 200. Rows thus reach the right edge however far the view is scrolled sideways.
    const int width = std::max(viewport()->width(), horizontalScrollBar()->maximum() +
                                                        horizontalScrollBar()->pageStep());
    return {-horizontalOffset(), yOfRow(index.row()), width, rowHeight()};
}

// Only y counts, so a point beside a row's text still hits the row.
QModelIndex FixedRowListView::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    if (!model() || row < 0 || row >= rowCount())
        return {};
    return model()->index(row, 0, rootIndex());
}

void FixedRowListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int fit = rowsInSight();
    int top = topRow();
    switch (hint) {
    // Moves no further than needed: with top 10 and five rows fitting, row 15 makes the top 11,
    // and row 12 changes nothing. Tops out of range, as the other hints can give, are limited by
    // the scroll bar.
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + fit)
            top = row - fit + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - fit + 1;
        break;
    case PositionAtCenter:
        top = row - fit / 2;
        break;
    }
    verticalScrollBar()->setValue(top);
}

void FixedRowListView::doItemsLayout()
{
    // Only what the rows' height and the scroll bars depend on; the rows
    // themselves are placed as they are drawn.
    m_rowSize = QSize();
    QAbstractItemView::doItemsLayout();
}

void FixedRowListView::keyboardSearch(const QString &search)
{
    const int rows = rowCount();
    if (search.isEmpty() || rows == 0)
        return;
    // Keys typed in quick succession make one word, as in any list.
    const bool more =
        m_sinceTyped.isValid() && m_sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
    m_typed = more ? m_typed + search : search;
    // Restarted at each key, so a long word may take its time as long as no single pause exceeds
    // the interval.
    m_sinceTyped.start();
    const QModelIndex current = currentIndex();
    // A new word starts with the row after the current one; a longer word
    // may still be the current row.
    const int from = current.isValid() ? current.row() + (more ? 0 : 1) : 0;
    // Wraps from the last row to the first and tries each row at most once, or TypeAheadRows of
    // them in a longer list. Without a match the current row stays.
    for (int step = 0; step < std::min(rows, TypeAheadRows); ++step) {
        const QModelIndex index = model()->index((from + step) % rows, 0, rootIndex());
        if (index.data().toString().startsWith(m_typed, Qt::CaseInsensitive)) {
            setCurrentIndex(index);
            return;
        }
    }
}

void FixedRowListView::updateGeometries()
{
    const int rows = rowCount();
    const int fit = rowsInSight();
    QScrollBar *vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(fit);
    // The last top row is the one that brings the end into sight: 100 rows with 8 fitting give 0
    // to 92.
    vertical->setRange(0, std::max(rows - fit, 0));
    const int width = rowSize().width();
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setSingleStep(fontMetrics().averageCharWidth() * 2);
    horizontal->setPageStep(viewport()->width());
    horizontal->setRange(0, std::max(width - viewport()->width(), 0));
    // Calls past QListView, whose own version would set the bars from its layout of the items.
    QAbstractItemView::updateGeometries();
}

void FixedRowListView::scrollContentsBy(int dx, int dy)
{
    // A handful of rows: drawing them again is cheaper than keeping track.
    Q_UNUSED(dx);
    Q_UNUSED(dy);
    viewport()->update();
}

void FixedRowListView::paintEvent(QPaintEvent *event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect dirty = event->rect();
    // Only rows touching the area to repaint are drawn. In an empty list last is -1, so the loop
    // does not run.
    const int first = std::max(rowAt(dirty.top()), 0);
    const int last = std::min(rowAt(dirty.bottom()), rowCount() - 1);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    const bool enabled = isEnabled();
    const bool active = isActiveWindow();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        // The option is reused, so the state starts afresh or one row's selection and focus would
        // carry over to the next.
        option.state = QStyle::State_None;
        if (enabled)
            option.state |= QStyle::State_Enabled;
        if (active)
            option.state |= QStyle::State_Active;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (focused && index == current)
            option.state |= QStyle::State_HasFocus;
        option.palette.setCurrentColorGroup(!enabled ? QPalette::Disabled
                                            : active ? QPalette::Active
                                                     : QPalette::Inactive);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

QModelIndex FixedRowListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current row, any movement key starts at the top row in sight.
    if (!current.isValid())
        return model()->index(std::clamp(topRow(), 0, rows - 1), 0, rootIndex());
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= rowsInSight();
        break;
    case MovePageDown:
        row += rowsInSight();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    // Stops at the ends without wrapping: Page Down near the end lands on the last row.
    return model()->index(std::clamp(row, 0, rows - 1), 0, rootIndex());
}

int FixedRowListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

// In pixels, although the scroll bar counts rows. The product is taken in 64 bits, as a long list
// can exceed int.
int FixedRowListView::verticalOffset() const
{
    return int(std::min<qint64>(qint64(topRow()) * rowHeight(), INT_MAX));
}

// Row numbers map straight to positions, which leaves no place for hidden rows.
bool FixedRowListView::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void FixedRowListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    const QRect area = rect.normalized();
    const int rows = rowCount();
    const int first = std::max(rowAt(area.top()), 0);
    const int last = std::min(rowAt(area.bottom()), rows - 1);
    if (first > last) {
        // The command still has to run with nothing to select, since it may include clearing the
        // old selection.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    // One range covers all the rows, however many there are.
    selectionModel()->select(
        QItemSelection(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex())),
        command);
}

QRegion FixedRowListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const QRect sight = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() != rootIndex())
            continue;
        // Rows of a range are contiguous, so its first and last rectangles enclose all of it.
        const QRect top = visualRect(range.topLeft());
        const QRect bottom = visualRect(range.bottomRight());
        region += top.united(bottom).intersected(sight);
    }
    return region;
}

void FixedRowListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    // Skips the list view's laying out of every row.
    QAbstractItemView::rowsInserted(parent, start, end);
    // Delayed, so that many insertions in a row share one layout.
    if (parent == rootIndex())
        scheduleDelayedItemsLayout();
}

void FixedRowListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // May move the current row off the rows going, and scroll to it.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    if (parent == rootIndex()) {
        // Rows dropped above the sight move the sight with the rows it shows.
        const int top = topRow();
        // With top 50, dropping rows 0 to 9 makes the top 40, which is the same row under its new
        // number. Dropping 45 to 60 takes the top row too, so the view goes to 45, where the first
        // row after the gap will be.
        if (end < top)
            verticalScrollBar()->setValue(top - (end - start + 1));
        else if (start < top)
            verticalScrollBar()->setValue(start);
        scheduleDelayedItemsLayout();
    }
}

void FixedRowListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QList<int> &roles)
{
    // The rows keep their height: only their pixels change.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

QSize FixedRowListView::viewportSizeHint() const
{
    // The list view's would measure every row.
    return QAbstractItemView::viewportSizeHint();
}

void FixedRowListView::reset()
{
    // Also what setting a model ends with.
    m_widest = 0;
    QListView::reset();
}

void FixedRowListView::changeEvent(QEvent *event)
{
    // Old measurements no longer hold: the height may differ and the widest row may now be
    // narrower.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_rowSize = QSize();
        m_widest = 0;
    }
    QListView::changeEvent(event);
}
