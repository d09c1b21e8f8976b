/*
 * Fills three combo boxes and translates between their rows and the values kept as item data. A
 * pick by the user runs from the box's activated signal through a private slot, which reads the
 * value stored at that row and emits it as a typed signal. The public setters go the other way and
 * move the selection. They cause no signal from this class, because activated, unlike
 * currentIndexChanged, fires on user action alone, so an owner can echo a value back without a
 * loop.
 */
#include "ui/lcdview/ModuleChoices.h"

#include "sim/Hd44780.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {

// findData gives -1 for a value that no row holds; the box then keeps its present selection
// instead of going blank.
void selectData(QComboBox *box, const QVariant &data)
{
    const int index = box->findData(data);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

ModuleChoices::ModuleChoices(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("moduleChoices"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);

    m_oscillator = addChoice("oscillator", QStringLiteral("&Oscillator:"));
    for (int khz : Hd44780::CommonOscillatorsKhz)
        m_oscillator->addItem(QStringLiteral("%1 kHz").arg(khz), khz);
    m_rom = addChoice("characterRom", QStringLiteral("Character &ROM:"));
    // Stored as int because the setters search with an int and the slots cast the int back to the
    // enum; all three places must agree.
    m_rom->addItem(QStringLiteral("A00 (Japanese)"), int(CharacterRom::Variant::A00));
    m_rom->addItem(QStringLiteral("A02 (European)"), int(CharacterRom::Variant::A02));
    m_colour = addChoice("moduleColour", QStringLiteral("&Module:"));
    m_colour->addItem(QStringLiteral("Yellow-green"), int(ModuleColour::YellowGreen));
    m_colour->addItem(QStringLiteral("Blue"), int(ModuleColour::Blue));

    connect(m_oscillator, &QComboBox::activated, this, &ModuleChoices::oscillatorActivated);
    connect(m_rom, &QComboBox::activated, this, &ModuleChoices::romActivated);
    connect(m_colour, &QComboBox::activated, this, &ModuleChoices::colourActivated);
}

// The constructor must have installed the form first, since layout() is cast here without a check.
// The buddy makes the caption's & letter move the focus to the box.
QComboBox *ModuleChoices::addChoice(const char *name, const QString &caption)
{
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    auto *label = new QLabel(caption, this);
    label->setBuddy(box);
    static_cast<QFormLayout *>(layout())->addRow(label, box);
    return box;
}

void ModuleChoices::setOscillatorKhz(int khz)
{
    selectData(m_oscillator, khz);
}

void ModuleChoices::setRom(CharacterRom::Variant rom)
{
    selectData(m_rom, int(rom));
}

void ModuleChoices::setModuleColour(ModuleColour colour)
{
    selectData(m_colour, int(colour));
}

void ModuleChoices::oscillatorActivated(int index)
{
    emit oscillatorChosen(m_oscillator->itemData(index).toInt());
}

void ModuleChoices::romActivated(int index)
{
    emit romChosen(CharacterRom::Variant(m_rom->itemData(index).toInt()));
}

void ModuleChoices::colourActivated(int index)
{
    emit moduleColourChosen(ModuleColour(m_colour->itemData(index).toInt()));
}
