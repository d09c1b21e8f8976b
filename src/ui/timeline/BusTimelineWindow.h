#pragma once

#include "hd44780/ModuleWiring.h"
#include "timeline/LatchListModel.h"
#include "timeline/LatchReplay.h"
#include "timeline/RecordingReader.h"
#include "ui/widgets/SecondaryWindow.h"

#include <QTimer>

#include <memory>

class BusRecorder;
class Hd44780;
class LatchFindBar;
class LatchModuleView;
class LcdLink;
class QLabel;
class QListView;
class TimelineToolBar;
class TimelineView;
class UserInteraction;
class WireRecorder;

// "Bus Timeline": the recorded port traffic as a logic analyser shows it,
// with the byte the LCD latched at each falling edge of E, the controller's
// busy time (with the simulated module) and the write timing checked against
// the datasheet. While hidden it costs nothing: the recorder keeps recording
// and the window decodes what is new when it is shown again. Live follows the
// newest event at most 30 times a second; Pause, zooming or panning hold the
// view still. Find moves the selection to the next latch of a kind, and the
// module as it was right after the selected latch shows beside the list.
class BusTimelineWindow : public SecondaryWindow {
    Q_OBJECT

public:
    static constexpr int RefreshIntervalMs = 34;

    // controller: the simulated module, for the busy lane and its oscillator.
    BusTimelineWindow(const BusRecorder &recorder, const LcdLink &link,
                      const Hd44780 *controller = nullptr, QWidget *parent = nullptr);
    ~BusTimelineWindow() override;

    // Who picks the files to save and reads the errors; the desktop's
    // dialogs until given another.
    void setUserInteraction(UserInteraction &user) { m_user = &user; }

    TimelineView *view() const { return m_view; }
    QListView *decodedList() const { return m_decodedList; }
    QListView *violationList() const { return m_violationList; }
    LatchFindBar *findBar() const { return m_find; }
    LatchModuleView *moduleView() const { return m_module; }
    const RecordingReader &reader() const { return m_reader; }
    // Adds the lanes of the wire below the wiring, shown while the link's
    // wiring is not 8-bit.
    void showWire(const WireRecorder &wire);
    const RecordingReader *wireReader() const { return m_wireReader.get(); }

    // One look at the recording, as the timer does while the window shows.
    void refresh();
    void setLive(bool live);
    bool isLive() const;
    void fit();
    void jumpToLatch(int direction); // -1 previous, +1 next, from cursor A
    // The visible range, or all that is held, as a Value Change Dump, and
    // the decoded latches as comma-separated values. On failure one line
    // says why and the file is left as it was.
    bool saveVisibleRange(const QString &path);
    bool saveWholeRecording(const QString &path);
    bool saveCsv(const QString &path);
    void copyDecoded();
    // Selects the next (+1) or previous (-1) latch that the find field's
    // query matches, from the selected one, and brings it into view.
    void find(int direction);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void chooseSaveFile();
    void chooseCsvFile();
    bool saveVcd(const QString &path, std::uint64_t fromUs, std::uint64_t toUs);
    bool write(const QString &path, const QByteArray &bytes);
    void showModuleAfter(const QModelIndex &index);
    void showCursors();
    void showHolding();
    void showLatch(const QModelIndex &index);
    int oscillatorKhz() const;
    void followWiring(const ModuleWiring &wiring);

    const BusRecorder &m_recorder;
    const LcdLink &m_link;
    const Hd44780 *m_controller;
    UserInteraction *m_user;
    RecordingReader m_reader;
    LatchReplay m_replay;
    const WireRecorder *m_wire = nullptr;
    std::unique_ptr<RecordingReader> m_wireReader;
    std::unique_ptr<LatchListModel> m_latchModel;
    std::unique_ptr<LatchListModel> m_violationModel;
    TimelineView *m_view = nullptr;
    QListView *m_decodedList = nullptr;
    QListView *m_violationList = nullptr;
    TimelineToolBar *m_toolBar = nullptr;
    LatchFindBar *m_find = nullptr;
    LatchModuleView *m_module = nullptr;
    QLabel *m_holding = nullptr;
    QLabel *m_cursors = nullptr;
    QTimer m_timer;
    bool m_fitted = false;
};
