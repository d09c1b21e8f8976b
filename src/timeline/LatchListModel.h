#pragma once

#include "timeline/RecordingReader.h"

#include <QAbstractListModel>

// The decoded latches, or the timing violations, as a list that views and
// screen readers read; rows are made as they are asked for, so a million
// events cost nothing until they scroll into sight.
class LatchListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Content { Latches, Violations };
    // Time of the latch's falling edge, in microseconds.
    static constexpr int FallRole = Qt::UserRole;
    // Bits of the failed checks (TimingCheck::Kind), and 1 << KindCount
    // for a lost byte.
    static constexpr int TroubleRole = Qt::UserRole + 1;

    LatchListModel(const RecordingReader &reader, Content content, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Tells the views what the reader's last catch-up moved.
    void follow(const RecordingReader::Changes &changes);
    // The whole list as text, one row a line.
    QString text() const;

private:
    std::size_t size() const;
    QString display(std::size_t row) const;
    const DecodedLatch &latchOfRow(std::size_t row) const;

    const RecordingReader &m_reader;
    Content m_content;
    std::size_t m_rows = 0;
};
