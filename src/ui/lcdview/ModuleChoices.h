#pragma once

#include "hd44780/CharacterRom.h"
#include "ui/lcdview/ModulePalette.h"

#include <QWidget>

class QComboBox;

// What the user can choose about the simulated module: its oscillator (which
// sets the execution times and the blink rate), its character ROM and its
// colour.
class ModuleChoices : public QWidget {
    Q_OBJECT

public:
    explicit ModuleChoices(QWidget *parent = nullptr);

    void setOscillatorKhz(int khz);
    void setRom(CharacterRom::Variant rom);
    void setModuleColour(ModuleColour colour);

signals:
    void oscillatorChosen(int khz);
    void romChosen(CharacterRom::Variant rom);
    void moduleColourChosen(ModuleColour colour);

private:
    QComboBox *addChoice(const char *name, const QString &caption);
    void oscillatorActivated(int index);
    void romActivated(int index);
    void colourActivated(int index);

    QComboBox *m_oscillator = nullptr;
    QComboBox *m_rom = nullptr;
    QComboBox *m_colour = nullptr;
};
