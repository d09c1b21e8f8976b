#pragma once

#include "hd44780/ModuleWiring.h"
#include "timeline/LatchListModel.h"
#include "timeline/RecordingReader.h"
#include "ui/widgets/SecondaryWindow.h"

#include <QTimer>

#include <memory>

class BusRecorder;
class Hd44780;
class LcdLink;
class QLabel;
class QListView;
class TimelineToolBar;
class TimelineView;
class WireRecorder;

// "Bus Timeline": the recorded port traffic as a logic analyser shows it,
// with the byte the LCD latched at each falling edge of E, the controller's
// busy time (with the simulated module) and the write timing checked against
// the datasheet. While hidden it costs nothing: the recorder keeps recording
// and the window decodes what is new when it is shown again. Live follows the
// newest event at most 30 times a second; Pause, zooming or panning hold the
// view still.
class BusTimelineWindow : public SecondaryWindow {
    Q_OBJECT

public:
    static constexpr int RefreshIntervalMs = 34;

    // controller: the simulated module, for the busy lane and its oscillator.
    BusTimelineWindow(const BusRecorder &recorder, const LcdLink &link,
                      const Hd44780 *controller = nullptr, QWidget *parent = nullptr);
    ~BusTimelineWindow() override;

    TimelineView *view() const { return m_view; }
    QListView *decodedList() const { return m_decodedList; }
    QListView *violationList() const { return m_violationList; }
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
    // The visible range as a Value Change Dump; on failure the error box
    // says why, and the recording stays as it was.
    bool saveVisibleRange(const QString &path);
    void copyDecoded();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void chooseSaveFile();
    void showCursors();
    void showHolding();
    void showLatch(const QModelIndex &index);
    int oscillatorKhz() const;
    void followWiring(const ModuleWiring &wiring);

    const BusRecorder &m_recorder;
    const LcdLink &m_link;
    const Hd44780 *m_controller;
    RecordingReader m_reader;
    const WireRecorder *m_wire = nullptr;
    std::unique_ptr<RecordingReader> m_wireReader;
    std::unique_ptr<LatchListModel> m_latchModel;
    std::unique_ptr<LatchListModel> m_violationModel;
    TimelineView *m_view = nullptr;
    QListView *m_decodedList = nullptr;
    QListView *m_violationList = nullptr;
    TimelineToolBar *m_toolBar = nullptr;
    QLabel *m_holding = nullptr;
    QLabel *m_cursors = nullptr;
    QTimer m_timer;
    bool m_fitted = false;
};
