#pragma once

#include "hd44780/PanelGeometry.h"
#include "panel/PanelImage.h"
#include "platform/MonotonicClock.h"
#include "ui/lcdview/ModulePalette.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class Hd44780;
class PanelLayout;

// The simulated module drawn dot by dot. It does not watch the controller by
// itself: refresh() compares what it would show with what it shows and
// repaints only on a difference, so a caller may call it as often as it
// likes. Its accessible description is the visible text, row by row.
class LcdPanel : public QWidget {
    Q_OBJECT

public:
    // The smallest dot in pixels at which a module reads well.
    static constexpr int PreferredDot = 3;

    explicit LcdPanel(const Hd44780 &controller, QWidget *parent = nullptr);

    void setDisplayType(PanelGeometry::DisplayType type);
    PanelGeometry::DisplayType displayType() const { return m_type; }
    void setModuleColour(ModuleColour colour);
    ModuleColour moduleColour() const { return m_colour; }
    // Off: the glass unlit, as behind a backpack whose backlight is switched off.
    void setBacklight(bool on);
    bool backlight() const { return m_backlight; }
    // The blink's time; the steady clock unless a test gives its own.
    void setClock(MicrosClock clock);

    void refresh();
    // Draws anew whatever its change count says: for a controller that was
    // replaced as a whole by another copy.
    void redraw();
    const PanelImage &image() const { return m_image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything that what the panel shows depends on.
    struct Shown {
        std::uint64_t changeCount = 0;
        PanelGeometry::DisplayType type;
        bool blinkBlockShown = false;
        ModuleColour colour = ModuleColour::YellowGreen;
        bool backlight = true;
        bool operator==(const Shown &) const = default;
    };

    Shown current() const;
    std::int64_t now() const;
    void drawDots(QPainter &painter, const PanelLayout &layout, const ModulePalette &palette);

    const Hd44780 &m_controller;
    PanelGeometry::DisplayType m_type{4, 16};
    ModuleColour m_colour = ModuleColour::YellowGreen;
    bool m_backlight = true;
    MicrosClock m_clock;
    Shown m_shown;
    bool m_drawn = false;
    PanelImage m_image;
};
