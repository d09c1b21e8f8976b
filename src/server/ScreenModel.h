#pragma once

#include "Frame.h"

#include <QSet>
#include <QString>

#include <string>
#include <vector>

// What a client has built: its screens and their widgets, as plain values.
// Positions are the protocol's, counting from 1; a frame's widgets count
// from its own top left corner.

enum class WidgetType { String, Title, HBar, VBar, Icon, Num, Scroller, Frame };

struct Widget {
    QString id;
    WidgetType type = WidgetType::String;
    // The frame it was added into; empty for the screen itself.
    QString frame;
    // Nothing is drawn until the client first sets it.
    bool isSet = false;
    int left = 1;
    int top = 1;
    int right = 1;  // scroller, frame
    int bottom = 1; // scroller, frame
    // hbar/vbar: length in dots; num: the digit, 10 the colon.
    int value = 0;
    int innerWidth = 1;  // frame
    int innerHeight = 1; // frame
    char direction = 'h';
    // Ticks a step when positive, steps a tick when negative, still at 0.
    int speed = 1;
    std::u32string text;
    FrameCell icon;
};

enum class Priority { Hidden, Background, Info, Foreground, Alert, Input };

// A screen's own setting or the client's; Open leaves it to the level above.
enum class Backlight { Open, On, Off, Blink, Flash };
enum class Heartbeat { Open, On, Off };

struct Screen {
    QString id;
    QString name;
    Priority priority = Priority::Info;
    // Ticks of 1/8 s a turn lasts; ticks left before the screen goes, when
    // it has a timeout (negative: none).
    int duration = 32;
    int timeoutLeft = -1;
    Heartbeat heartbeat = Heartbeat::Open;
    Backlight backlight = Backlight::Open;
    Frame::Cursor cursor = Frame::Cursor::Off;
    int cursorX = 1;
    int cursorY = 1;
    // The client's size for the screen; 0 follows the module.
    int width = 0;
    int height = 0;
    // In the order added, which is the order drawn.
    std::vector<Widget> widgets;
    // Keys reserved for while this screen is shown (screen_add_key).
    QSet<QString> keys;
    // Order of creation across all clients: the order screens take turns.
    quint64 sequence = 0;

    Widget *widget(const QString &widgetId)
    {
        for (Widget &w : widgets)
            if (w.id == widgetId)
                return &w;
        return nullptr;
    }
};
