#include "timeline/LatchListModel.h"

#include "timeline/LatchText.h"

LatchListModel::LatchListModel(const RecordingReader &reader, Content content, QObject *parent)
    : QAbstractListModel(parent)
    , m_reader(reader)
    , m_content(content)
    , m_rows(size())
{}

std::size_t LatchListModel::size() const
{
    const LatchDecoder &decoder = m_reader.decoder();
    return m_content == Latches ? decoder.latches().size() : decoder.violations().size();
}

int LatchListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows);
}

const DecodedLatch &LatchListModel::latchOfRow(std::size_t row) const
{
    const LatchDecoder &decoder = m_reader.decoder();
    if (m_content == Latches)
        return decoder.latches()[row];
    return decoder.latches()[decoder.violations()[row].latch - decoder.firstNumber()];
}

QString LatchListModel::display(std::size_t row) const
{
    if (m_content == Latches)
        return LatchText::entry(latchOfRow(row));
    return LatchText::violation(latchOfRow(row), m_reader.decoder().violations()[row]);
}

QVariant LatchListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= std::min(m_rows, size()))
        return {};
    const auto row = std::size_t(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return display(row);
    case Qt::AccessibleTextRole:
        return m_content == Latches ? LatchText::spoken(latchOfRow(row)) : display(row);
    case FallRole:
        return qulonglong(latchOfRow(row).fallUs);
    case TroubleRole: {
        const DecodedLatch &latch = latchOfRow(row);
        return int(latch.failed) | (latch.executed ? 0 : 1 << TimingCheck::KindCount);
    }
    default:
        return {};
    }
}

void LatchListModel::follow(const RecordingReader::Changes &changes)
{
    const std::size_t dropped =
        m_content == Latches ? changes.latchesDropped : changes.violationsDropped;
    if (changes.restarted || dropped > m_rows) {
        beginResetModel();
        m_rows = size();
        endResetModel();
        return;
    }
    if (dropped > 0) {
        beginRemoveRows({}, 0, int(dropped) - 1);
        m_rows -= dropped;
        endRemoveRows();
    }
    const std::size_t now = size();
    if (now > m_rows) {
        beginInsertRows({}, int(m_rows), int(now) - 1);
        m_rows = now;
        endInsertRows();
    }
}

QString LatchListModel::text() const
{
    QString text;
    for (std::size_t row = 0; row < m_rows; ++row)
        text += display(row) + QLatin1Char('\n');
    return text;
}
