#pragma once

#include <QElapsedTimer>
#include <QListView>

// A list of one-line rows, all as high as the first, placed by arithmetic:
// showing, scrolling, appending and dropping rows cost the rows in sight, not
// the rows in the model, so a list of millions can follow a live source.
// QListView lays out every row again whenever rows come or go. It stays a
// QListView for the keys, the selection and screen readers; it scrolls by
// rows, all as high as the top one in sight, and as wide as the widest row
// in sight since the model was set or reset, so that no row in sight is cut
// short and the horizontal scroll bar does not come and go as rows pass
// (QListView's uniform sizes take the first row's).
class FixedRowListView : public QListView {
    Q_OBJECT

public:
    explicit FixedRowListView(QWidget *parent = nullptr);

    void reset() override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    // Looks at most TypeAheadRows rows on from the current one: the list
    // view's own search reads every row, seconds in a list of millions when
    // no row starts with what was typed.
    void keyboardSearch(const QString &search) override;
    static constexpr int TypeAheadRows = 1000;

    // The first row in sight.
    int topRow() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = {}) override;
    QSize viewportSizeHint() const override;
    void changeEvent(QEvent *event) override;

private:
    int rowCount() const;
    // Measured once a layout, over the rows in sight: a few dozen, and
    // not again for each paint.
    QSize rowSize() const;
    int rowHeight() const;
    // Rows that fit whole in the viewport, at least one.
    int rowsInSight() const;
    int rowAt(int y) const;
    int yOfRow(int row) const;

    mutable QSize m_rowSize;
    mutable int m_widest = 0;
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};
