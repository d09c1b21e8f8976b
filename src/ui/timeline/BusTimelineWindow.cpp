/*
 * Shows a bus recording as a timeline with lists of decoded latches and timing violations, and the
 * module's state after a chosen latch. A timer drives refresh while the window is visible: it lets
 * the reader catch up with the recorder, hands the changes to the replay and the list models, and
 * then moves or redraws the view. Jumping, searching and activating a list entry all end with the
 * first cursor on a latch and live mode off. Live mode is kept in the tool bar alone. Saving goes
 * through one write routine that reports failures.
 */
#include "ui/timeline/BusTimelineWindow.h"

#include "lcd/LcdLink.h"
#include "sim/Hd44780.h"
#include "timeline/BusRecorder.h"
#include "timeline/LatchCsv.h"
#include "timeline/LatchSearch.h"
#include "timeline/LatchText.h"
#include "timeline/RangeVcd.h"
#include "timeline/WireRecorder.h"
#include "ui/timeline/LatchFindBar.h"
#include "ui/timeline/LatchModuleView.h"
#include "ui/timeline/TimelineToolBar.h"
#include "ui/timeline/TimelineView.h"
#include "ui/widgets/FixedRowListView.h"
#include "ui/widgets/UserInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QSize DesignSize(1000, 620);

QListView *makeList(QAbstractItemModel *model, const char *name, const QString &accessibleName,
                    const QString &description, QWidget *parent)
{
    // Millions of latches: only the rows in sight are laid out.
    auto *list = new FixedRowListView(parent);
    list->setObjectName(QLatin1String(name));
    list->setAccessibleName(accessibleName);
    list->setAccessibleDescription(description);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

QWidget *captioned(const QString &caption, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(caption, box);
    // The buddy makes the caption's & letter a keyboard shortcut that moves the focus to the
    // content.
    label->setBuddy(content);
    layout->addWidget(label);
    layout->addWidget(content, 1);
    return box;
}

} // namespace

BusTimelineWindow::BusTimelineWindow(const BusRecorder &recorder, const LcdLink &link,
                                     const Hd44780 *controller, QWidget *parent)
    : SecondaryWindow("BusTimeline", QStringLiteral("Bus Timeline"), DesignSize, parent)
    , m_recorder(recorder)
    , m_link(link)
    , m_controller(controller)
    , m_user(&desktopInteraction())
    , m_reader(recorder, std::uint16_t(link.PortBase()),
               controller ? controller->oscillatorKhz() : Hd44780::DefaultOscillatorKhz)
    , m_latchModel(std::make_unique<LatchListModel>(m_reader, LatchListModel::Latches))
    , m_violationModel(std::make_unique<LatchListModel>(m_reader, LatchListModel::Violations))
{
    m_view = new TimelineView(m_reader, this);
    m_toolBar = new TimelineToolBar(this);
    m_toolBar->setOscillatorKhz(m_reader.decoder().oscillatorKhz());
    // A controller brings its own clock, so the tool bar's value can be chosen only without one.
    m_toolBar->setOscillatorFixed(controller != nullptr);
    m_view->setBusyShown(controller != nullptr);
    m_view->setBase(std::uint16_t(link.PortBase()));
    m_holding = new QLabel(this);
    m_holding->setObjectName(QStringLiteral("Holding"));
    m_cursors = new QLabel(this);
    m_cursors->setObjectName(QStringLiteral("Cursors"));
    m_cursors->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_decodedList = makeList(m_latchModel.get(), "DecodedBus", QStringLiteral("Decoded bus"),
                             QStringLiteral("One entry per byte latched into the LCD: its time, "
                                            "instruction or data, the byte and its meaning"),
                             this);
    m_violationList =
        makeList(m_violationModel.get(), "TimingViolations", QStringLiteral("Timing checks"),
                 QStringLiteral("Latches that broke the module's write timing, with the "
                                "measured and the required time"),
                 this);
    m_find = new LatchFindBar(this);
    m_module = new LatchModuleView(this);
    m_module->setDisplayType(link.display().type());
    m_module->setRom(link.rom());
    auto *lists = new QSplitter(Qt::Horizontal, this);
    lists->addWidget(captioned(QStringLiteral("&Decoded bus"), m_decodedList, lists));
    lists->addWidget(captioned(QStringLiteral("&Module after the latch"), m_module, lists));
    lists->addWidget(captioned(QStringLiteral("&Timing checks"), m_violationList, lists));
    // Room for the module at two-pixel dots; the checks are mostly empty.
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 3);
    lists->setStretchFactor(2, 2);

    auto *info = new QHBoxLayout;
    info->addWidget(m_holding, 1);
    info->addWidget(m_cursors, 1, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addLayout(info);
    layout->addWidget(m_view);
    layout->addWidget(m_find);
    layout->addWidget(lists, 1);

    connect(m_toolBar, &TimelineToolBar::liveChosen, this, &BusTimelineWindow::setLive);
    connect(m_toolBar, &TimelineToolBar::fitChosen, this, &BusTimelineWindow::fit);
    connect(m_toolBar, &TimelineToolBar::latchJumpChosen, this, &BusTimelineWindow::jumpToLatch);
    connect(m_toolBar, &TimelineToolBar::linesExpanded, m_view, &TimelineView::setLinesExpanded);
    connect(m_toolBar, &TimelineToolBar::oscillatorChosen, this, &BusTimelineWindow::refresh);
    connect(m_toolBar, &TimelineToolBar::saveChosen, this, &BusTimelineWindow::chooseSaveFile);
    connect(m_toolBar, &TimelineToolBar::csvChosen, this, &BusTimelineWindow::chooseCsvFile);
    connect(m_toolBar, &TimelineToolBar::copyChosen, this, &BusTimelineWindow::copyDecoded);
    connect(m_find, &LatchFindBar::findChosen, this, &BusTimelineWindow::find);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { find(+1); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            [this] { find(-1); });
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        m_find->field()->setFocus(Qt::ShortcutFocusReason);
        m_find->field()->selectAll();
    });
    // Listens to the current row rather than to clicks, so the keyboard, jumpToLatch and find
    // update the module too. The selection model comes with the list's model, which makeList has
    // already set.
    connect(m_decodedList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BusTimelineWindow::showModuleAfter);
    connect(&link, &LcdLink::displayTypeChanged, m_module, &LatchModuleView::setDisplayType);
    connect(&link, &LcdLink::romChanged, m_module, &LatchModuleView::setRom);
    // If live mode stayed on, the next new event would pull the view away from the range just
    // chosen.
    connect(m_view, &TimelineView::scaleChosen, this, [this] { setLive(false); });
    connect(m_view, &TimelineView::cursorsMoved, this, &BusTimelineWindow::showCursors);
    connect(m_decodedList, &QListView::activated, this, &BusTimelineWindow::showLatch);
    connect(m_violationList, &QListView::activated, this, &BusTimelineWindow::showLatch);
    connect(&m_timer, &QTimer::timeout, this, &BusTimelineWindow::refresh);
    // Live, a list keeps its newest row in sight when its room changes too,
    // as when a long entry brings a horizontal scroll bar after the scroll.
    for (QListView *list : {m_decodedList, m_violationList})
        connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this, list] {
            if (isLive())
                list->scrollToBottom();
        });
    // Fills both labels now, since the first refresh comes only when the window is shown.
    showCursors();
    showHolding();
}

BusTimelineWindow::~BusTimelineWindow() = default;

// Adds the module's own wires below the same time axis, read by a second reader with its own base.
// The recorder is kept by pointer and not owned, so it must stay alive as long as the window uses
// it.
void BusTimelineWindow::showWire(const WireRecorder &wire)
{
    m_wire = &wire;
    m_wireReader = std::make_unique<RecordingReader>(
        wire.lines(), wire.base(std::uint16_t(m_link.PortBase())), oscillatorKhz());
    m_view->setWire(m_wire, m_wireReader.get());
    // The signal tells only of later changes, so the present wiring is applied by hand.
    followWiring(m_link.wiring());
    connect(&m_link, &LcdLink::wiringChanged, this, &BusTimelineWindow::followWiring);
}

void BusTimelineWindow::followWiring(const ModuleWiring &wiring)
{
    switch (wiring.kind) {
    case ModuleWiring::Kind::EightBit:
        m_view->setWireRows(TimelineRows::Wire::None);
        break;
    case ModuleWiring::Kind::FourBit:
        m_view->setWireRows(TimelineRows::Wire::FourBit);
        break;
    case ModuleWiring::Kind::Backpack:
        m_view->setWireRows(TimelineRows::Wire::Backpack);
        break;
    }
}

// The controller's clock wins over the tool bar's. Without a controller this reads the user's
// choice, and that is how oscillatorChosen takes effect: it only calls refresh, which notices the
// difference.
int BusTimelineWindow::oscillatorKhz() const
{
    return m_controller ? m_controller->oscillatorKhz() : m_toolBar->oscillatorKhz();
}

void BusTimelineWindow::showEvent(QShowEvent *event)
{
    SecondaryWindow::showEvent(event);
    // Catches up at once with what was recorded while the window was hidden, instead of waiting
    // for the first timer tick.
    refresh();
    m_timer.start(RefreshIntervalMs);
}

void BusTimelineWindow::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    SecondaryWindow::hideEvent(event);
}

// Brings everything shown up to date with the recorder. The steps build on each other: first the
// base and clock are checked, then the wires and the bus are read, then the models follow, and the
// view and labels come last. It may be called at any time, and with nothing new it returns early.
void BusTimelineWindow::refresh()
{
    const auto base = std::uint16_t(m_link.PortBase());
    const int khz = oscillatorKhz();
    const LatchDecoder &decoder = m_reader.decoder();
    // What has been decoded holds only for the base and clock it was read with, so a change of
    // either starts the reading again.
    if (base != decoder.base() || khz != decoder.oscillatorKhz()) {
        m_reader.restart(base, khz);
        m_view->setBase(base);
        m_toolBar->setOscillatorKhz(khz);
    }
    bool wireMoved = false;
    if (m_wireReader) {
        // The wire's own base: the port's for 4 bits, the backpack's lines
        // where the recorder puts them.
        const std::uint16_t wireBase = m_wire->base(base);
        if (wireBase != m_wireReader->decoder().base() ||
            khz != m_wireReader->decoder().oscillatorKhz()) {
            m_wireReader->restart(wireBase, khz);
            wireMoved = true;
        }
        if (m_wireReader->behind()) {
            m_wireReader->catchUp();
            wireMoved = true;
        }
    }
    if (!m_reader.behind()) {
        // The wires can have news when the bus has none. Then the view alone needs redrawing, as
        // the lists and the labels show only the bus.
        if (wireMoved)
            m_view->refresh();
        return;
    }
    const RecordingReader::Changes changes = m_reader.catchUp();
    // The replay and both models take the same set of changes, so their latches stay in step with
    // the decoder. Other methods here turn rows into latch numbers and back and depend on that.
    m_replay.follow(m_reader, changes);
    m_latchModel->follow(changes);
    m_violationModel->follow(changes);
    // After a restart the same row may stand for another latch without currentChanged being sent.
    if (changes.restarted)
        showModuleAfter(m_decodedList->currentIndex());
    const TimelineScale before = m_view->scale();
    if (!m_fitted && !m_recorder.empty()) {
        m_fitted = true;
        // fit switches live mode off, so the user's setting is remembered around the first
        // automatic fit and put back after it.
        const bool live = isLive();
        fit();
        setLive(live);
    } else if (isLive() && !m_recorder.empty()) {
        m_view->setScale(m_view->scale().following(
            double(m_recorder.at(m_recorder.end() - 1).micros), m_view->plotWidth()));
    }
    // A new scale has prepared the view already.
    if (m_view->scale() == before)
        m_view->refresh();
    if (isLive()) {
        m_decodedList->scrollToBottom();
        m_violationList->scrollToBottom();
    }
    showHolding();
}

// The tool bar holds the state and isLive reads it back from there. Switching on moves the view to
// the newest event at once, without waiting for more to be recorded.
void BusTimelineWindow::setLive(bool live)
{
    m_toolBar->setLive(live);
    if (live && !m_recorder.empty())
        m_view->setScale(m_view->scale().following(
            double(m_recorder.at(m_recorder.end() - 1).micros), m_view->plotWidth()));
}

bool BusTimelineWindow::isLive() const
{
    return m_toolBar->isLive();
}

void BusTimelineWindow::fit()
{
    // Comes before the check for an empty recording, so live mode ends even when there is nothing
    // to fit.
    setLive(false);
    if (m_recorder.empty())
        return;
    m_view->setScale(TimelineScale::fitted(double(m_recorder.at(m_recorder.begin()).micros),
                                           double(m_recorder.at(m_recorder.end() - 1).micros),
                                           m_view->plotWidth()));
}

// Starts from the first cursor or, without one, from the middle of the plot. The latches must be
// in order of fallUs for the binary search to work.
void BusTimelineWindow::jumpToLatch(int direction)
{
    const std::deque<DecodedLatch> &latches = m_reader.decoder().latches();
    const TimelineScale &scale = m_view->scale();
    const double from = m_view->cursor(0).value_or(scale.timeAt(m_view->plotWidth() / 2.0));
    const auto byFall = [](const DecodedLatch &latch, double us) {
        return double(latch.fallUs) < us;
    };
    // With the cursor at 120, going forward looks for a fall at 121 or later, so the latch under
    // the cursor is not found again. Going back finds the first fall at 120 or later and then
    // takes the one before it, which is earlier than 120.
    auto it = direction > 0
                  ? std::lower_bound(latches.begin(), latches.end(), std::floor(from) + 1, byFall)
                  : std::lower_bound(latches.begin(), latches.end(), from, byFall);
    if (direction < 0) {
        if (it == latches.begin())
            return;
        --it;
    }
    if (it == latches.end())
        return;
    setLive(false);
    const double fall = double(it->fallUs);
    m_view->setCursor(0, fall);
    const double x = scale.xOf(fall);
    // The view moves only when the latch is out of sight, so stepping through neighbours keeps the
    // picture still.
    if (x < 0 || x > m_view->plotWidth())
        m_view->setScale(scale.centredOn(fall, m_view->plotWidth()));
    m_decodedList->setCurrentIndex(m_latchModel->index(int(it - latches.begin()), 0));
}

// Takes the time from the index itself and not from its row, so it serves both lists, whose rows
// count different things.
void BusTimelineWindow::showLatch(const QModelIndex &index)
{
    const double fall = index.data(LatchListModel::FallRole).toDouble();
    setLive(false);
    m_view->setCursor(0, fall);
    m_view->setScale(m_view->scale().centredOn(fall, m_view->plotWidth()));
}

void BusTimelineWindow::showCursors()
{
    const auto a = m_view->cursor(0);
    const auto b = m_view->cursor(1);
    const auto at = [](const std::optional<double> &us) {
        // Rounds to the nearest microsecond after raising negative times to 0: 12.6 becomes 13 and
        // -3 becomes 0.
        return us ? LatchText::time(std::uint64_t(std::max(*us, 0.0) + 0.5)) : QStringLiteral("–");
    };
    QString text = QStringLiteral("A %1   B %2").arg(at(a), at(b));
    // The sign is written separately because the duration is passed as an absolute value in
    // nanoseconds. A at 10 and B at 7.5 give a minus sign and 2500.
    if (a && b)
        text += QStringLiteral("   B − A %1%2")
                    .arg(*b < *a ? QStringLiteral("−") : QString(),
                         LatchText::duration(std::abs(*b - *a) * 1000));
    m_cursors->setText(text);
}

void BusTimelineWindow::showHolding()
{
    if (m_recorder.empty()) {
        m_holding->setText(QStringLiteral("Nothing recorded yet"));
        return;
    }
    QString text = QStringLiteral("Holds %1 events from %2 to %3")
                       .arg(m_recorder.end() - m_recorder.begin())
                       .arg(LatchText::time(m_recorder.at(m_recorder.begin()).micros),
                            LatchText::time(m_recorder.at(m_recorder.end() - 1).micros));
    // Positions keep counting when old events are dropped. A recording from 200 to 1200 holds 1000
    // events and has lost the first 200.
    if (m_recorder.begin() > 0)
        text += QStringLiteral(" (older ones dropped)");
    m_holding->setText(text);
}

void BusTimelineWindow::chooseSaveFile()
{
    const QStringList filters{QStringLiteral("Visible range as VCD (*.vcd)"),
                              QStringLiteral("Whole recording as VCD (*.vcd)")};
    const auto file = m_user->chooseFileToSave(this, QStringLiteral("Save VCD"), filters);
    if (!file)
        return;
    // The number is the position in the filters list above, so the two must change together.
    if (file->filter == 1)
        saveWholeRecording(file->path);
    else
        saveVisibleRange(file->path);
}

void BusTimelineWindow::chooseCsvFile()
{
    const auto file = m_user->chooseFileToSave(
        this, QStringLiteral("Save the decoded latches"),
        {QStringLiteral("Comma-separated values (*.csv)"), QStringLiteral("All files (*)")});
    if (file)
        saveCsv(file->path);
}

// Cuts both ends down to whole microseconds and starts no earlier than 0. A view from 100.2 to
// 100.9 would become 100 to 100, so the end is raised to 101 to keep the range from being empty.
bool BusTimelineWindow::saveVisibleRange(const QString &path)
{
    const TimelineScale &scale = m_view->scale();
    const auto from = std::uint64_t(std::max(scale.startUs, 0.0));
    const auto to = std::uint64_t(std::max(scale.endUs(m_view->plotWidth()), 0.0));
    return saveVcd(path, from, std::max(to, from + 1));
}

bool BusTimelineWindow::saveWholeRecording(const QString &path)
{
    if (m_recorder.empty())
        return saveVcd(path, 0, 1);
    // The end is set one microsecond past the last event, so a single event at 500 gives the range
    // 500 to 501.
    return saveVcd(path, m_recorder.at(m_recorder.begin()).micros,
                   m_recorder.at(m_recorder.end() - 1).micros + 1);
}

bool BusTimelineWindow::saveVcd(const QString &path, std::uint64_t fromUs, std::uint64_t toUs)
{
    const std::string text = RangeVcd::text(
        m_recorder, fromUs, toUs, QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(),
        (QApplication::applicationName() + QLatin1Char(' ') + QApplication::applicationVersion())
            .toStdString());
    return write(path, QByteArray::fromStdString(text));
}

bool BusTimelineWindow::saveCsv(const QString &path)
{
    // The file should hold everything recorded so far, including what came since the last timer
    // tick or while the window was hidden.
    refresh();
    return write(path, LatchCsv::text(m_reader.decoder()).toUtf8());
}

bool BusTimelineWindow::write(const QString &path, const QByteArray &bytes)
{
    // Through a temporary file: a failed write leaves what was there.
    QSaveFile file(path);
    // A short write counts as a failure too. Only commit puts the new file in place, so it must
    // come last, and without it the temporary file is discarded.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    m_user->showError(this, QStringLiteral("Cannot save %1: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

// Searches by latch number, which stays with a latch when older ones are dropped, while its row
// shifts. With firstNumber at 1000, row 5 starts the search from 1005, and a match at 1010 is row
// 10. With no current row the search gets no starting number.
void BusTimelineWindow::find(int direction)
{
    const std::optional<LatchSearch> search = LatchSearch::parse(m_find->query());
    if (!search) {
        m_find->setMessage(LatchSearch::usage());
        return;
    }
    const LatchDecoder &decoder = m_reader.decoder();
    std::optional<std::uint64_t> from;
    if (const QModelIndex current = m_decodedList->currentIndex(); current.isValid())
        from = decoder.firstNumber() + std::uint64_t(current.row());
    const auto found = search->find(decoder, from,
                                    direction > 0 ? LatchSearch::Direction::Next
                                                  : LatchSearch::Direction::Previous);
    if (!found) {
        m_find->setMessage(QStringLiteral("No further match"));
        return;
    }
    m_find->setMessage({});
    const QModelIndex index = m_latchModel->index(int(*found - decoder.firstNumber()), 0);
    // Changing the current row also updates the module through currentChanged. showLatch then
    // moves the cursor and the view.
    m_decodedList->setCurrentIndex(index);
    m_decodedList->scrollTo(index);
    showLatch(index);
}

void BusTimelineWindow::showModuleAfter(const QModelIndex &index)
{
    const LatchDecoder &decoder = m_reader.decoder();
    // The row is checked against the decoder as well, because the index may come from before a
    // restart that left fewer latches.
    if (!index.isValid() || std::size_t(index.row()) >= decoder.latches().size()) {
        m_module->showNothing(
            QStringLiteral("Choose a latch in the decoded bus to see the module after it"));
        return;
    }
    const std::uint64_t number = decoder.firstNumber() + std::uint64_t(index.row());
    if (const std::optional<Hd44780> module = m_replay.after(decoder, number))
        m_module->showModule(*module,
                             QStringLiteral("After ") +
                                 LatchText::entry(decoder.latches()[std::size_t(index.row())]));
    else
        m_module->showNothing(QStringLiteral("The recording starts later than this latch"));
}

// Copies what the list holds since the last refresh; unlike saveCsv, it does not catch up first.
void BusTimelineWindow::copyDecoded()
{
    QApplication::clipboard()->setText(m_latchModel->text());
}
