#pragma once

#include "hd44780/CharacterRom.h"
#include "hd44780/PanelGeometry.h"
#include "sim/Hd44780.h"

#include <QWidget>

class LcdPanel;
class QLabel;

// The module as it was right after the latch chosen in the decoded list,
// drawn small with the Virtual LCD's own drawing, with its address counter
// and where the cursor stood. It shows a copy it is handed; the replay that
// makes the copy lives with the window.
class LatchModuleView : public QWidget {
    Q_OBJECT

public:
    explicit LatchModuleView(QWidget *parent = nullptr);

    // caption: which latch, in words.
    void showModule(const Hd44780 &module, const QString &caption);
    // No module to show, and why.
    void showNothing(const QString &reason);
    void setDisplayType(PanelGeometry::DisplayType type);
    void setRom(CharacterRom::Variant rom);

    // "AC 0x45 DDRAM, cursor row 2, column 6": the address counter and the
    // cell it points at on a panel of the given type.
    static QString stateText(const Hd44780 &module, PanelGeometry::DisplayType type);

    const Hd44780 &module() const { return m_module; }
    QString caption() const;
    QString state() const;
    QSize sizeHint() const override;

private:
    void showState();

    Hd44780 m_module;
    PanelGeometry::DisplayType m_type{4, 16};
    CharacterRom::Variant m_rom = CharacterRom::Variant::A00;
    bool m_shown = false;
    QLabel *m_caption = nullptr;
    LcdPanel *m_panel = nullptr;
    QLabel *m_state = nullptr;
};
