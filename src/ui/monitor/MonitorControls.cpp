#include "ui/monitor/MonitorControls.h"

#include "ui/monitor/NumberEdit.h"
#include "ui/monitor/PinLamp.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Places in the group's own coordinates.
constexpr int CaptionX = 8;
constexpr int CaptionWidth = 40;
constexpr int HeadingY = 21;
constexpr int HeadingHeight = 15;
constexpr int FirstRowY = 38;
constexpr int RowPitch = 22;
constexpr int RowHeight = 21;
constexpr int ButtonWidth = 9;
constexpr std::array<int, MonitorControls::FormCount> FieldX{53, 117, 181};
constexpr std::array<int, MonitorControls::FormCount> FieldWidth{47, 47, 85};
constexpr QRect LampPanel{32, 107, 221, 38};
constexpr QPoint FirstLamp{8, 4};
constexpr int LampRowPitch = 17;
constexpr QRect ScrollBarPlace{297, 21, 17, 124};
// The design's dark blue, 0xA00000 in its blue-green-red order.
constexpr QColor HeadingBlue{0x00, 0x00, 0xA0};

constexpr std::array<const char *, MonitorControls::FieldCount> FieldNames{
    "dec378", "dec379", "dec37a", "hex378", "hex379", "hex37a", "b378", "b379", "b37a"};
constexpr std::array<const char *, MonitorControls::FieldCount> ButtonNames{
    "Button3", "Button4",  "Button1",  "Button6", "Button8",
    "Button9", "Button10", "Button11", "Button12"};
constexpr std::array<const char *, MonitorControls::RowCount> RowCaptions{"378", "379", "37A"};
constexpr std::array<const char *, MonitorControls::RowCount> RowPanels{"Panel2", "Panel3",
                                                                        "Panel4"};

QString registerName(MonitorControls::Row row)
{
    static const std::array<QString, MonitorControls::RowCount> names{
        QObject::tr("data"), QObject::tr("status"), QObject::tr("control")};
    return names[row];
}

QString formName(MonitorControls::Form form)
{
    static const std::array<QString, MonitorControls::FormCount> names{
        QObject::tr("decimal"), QObject::tr("hexadecimal"), QObject::tr("binary")};
    return names[form];
}

int fieldRight(MonitorControls::Form form)
{
    return FieldX[form] + FieldWidth[form] + 1 + ButtonWidth;
}

void addHeadings(QGroupBox *group)
{
    struct Heading {
        const char *name;
        const char *text;
        int left;
        int right;
    };
    using C = MonitorControls;
    // Each heading spans its column and the gap after it, so that the four
    // read as one blue bar.
    const std::array<Heading, 4> headings{{
        {"portHeading", "Port", CaptionX, FieldX[C::Dec] - 3},
        {"decHeading", "Dec", FieldX[C::Dec] - 3, FieldX[C::Hex] - 3},
        {"hexHeading", "Hex", FieldX[C::Hex] - 3, FieldX[C::Bin] - 3},
        {"binHeading", "Binary", FieldX[C::Bin] - 3, fieldRight(C::Bin)},
    }};
    for (const Heading &h : headings) {
        auto *label = new QLabel(QString::fromLatin1(h.text), group);
        label->setObjectName(QLatin1String(h.name));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, HeadingBlue);
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        label->setGeometry(h.left, HeadingY, h.right - h.left, HeadingHeight);
    }
}

void addRowCaptions(QGroupBox *group)
{
    for (int row = 0; row < MonitorControls::RowCount; ++row) {
        // Fixed texts: the rows stand for data, status and control of
        // whichever port is chosen.
        auto *caption = new QLabel(QString::fromLatin1(RowCaptions[row]), group);
        caption->setObjectName(QLatin1String(RowPanels[row]));
        caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(CaptionX, FirstRowY + row * RowPitch, CaptionWidth, RowHeight);
    }
}

NumberEdit *addField(QGroupBox *group, MonitorControls::Field field)
{
    static constexpr std::array<NumberEdit::Kind, MonitorControls::FormCount> Kinds{
        NumberEdit::Kind::Dec, NumberEdit::Kind::Hex, NumberEdit::Kind::Bin};
    const auto form = MonitorControls::formOf(field);
    const auto row = MonitorControls::rowOf(field);
    auto *edit = new NumberEdit(Kinds[form], group);
    const QString name = QLatin1String(FieldNames[field]);
    edit->setObjectName(name);
    edit->setAccessibleName(name);
    edit->setAccessibleDescription(
        QObject::tr("The %1 register in %2").arg(registerName(row), formName(form)));
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(FieldX[form], FirstRowY + row * RowPitch, FieldWidth[form], RowHeight);
    return edit;
}

QPushButton *addButton(QGroupBox *group, MonitorControls::Field field)
{
    const auto form = MonitorControls::formOf(field);
    const auto row = MonitorControls::rowOf(field);
    auto *button = new QPushButton(QStringLiteral("<"), group);
    const QString name = QLatin1String(ButtonNames[field]);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setAccessibleDescription(QObject::tr("Writes the %1 field to the %2 register")
                                         .arg(formName(form), registerName(row)));
    button->setGeometry(FieldX[form] + FieldWidth[form] + 1, FirstRowY + row * RowPitch,
                        ButtonWidth, RowHeight);
    return button;
}

QString lampDescription(const PinTable::Pin &pin)
{
    const QString name = QString::fromLatin1(pin.hint);
    if (pin.source == PinTable::Source::Ground)
        return QObject::tr("Pin %1, ground: always green").arg(pin.number);
    QString text = QObject::tr("%1: red while the pin is high, green while it is low").arg(name);
    if (pin.source == PinTable::Source::Data)
        text += QObject::tr("; a click flips the data bit");
    return text;
}

void addLamps(QGroupBox *group, MonitorControls &controls)
{
    auto *panel = new QFrame(group);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAccessibleName(panel->objectName());
    panel->setAccessibleDescription(QObject::tr("The pins of the 25-pin port connector"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(LampPanel);
    for (const PinTable::Pin &pin : PinTable::pins()) {
        auto *lamp = new PinLamp(panel);
        const QString name = QStringLiteral("AMAdvLed%1").arg(pin.number);
        lamp->setObjectName(name);
        lamp->setAccessibleName(name);
        lamp->setAccessibleDescription(lampDescription(pin));
        lamp->setColorOn(Qt::red);
        lamp->setColorOff(QColor(0x00, 0xff, 0x00));
        lamp->move(FirstLamp + PinTable::lampOffset(pin.number, LampRowPitch));
        controls.lamps[std::size_t(pin.number - 1)] = lamp;
    }
}

QScrollBar *addScrollBar(QGroupBox *group)
{
    auto *bar = new QScrollBar(Qt::Vertical, group);
    bar->setObjectName(QStringLiteral("ScrollBar1"));
    bar->setAccessibleName(bar->objectName());
    bar->setAccessibleDescription(
        QObject::tr("Writes the data register: 0 at the top, 255 at the bottom"));
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(0);
    bar->setGeometry(ScrollBarPlace);
    return bar;
}

} // namespace

MonitorControls MonitorControls::build(QGroupBox *group)
{
    MonitorControls controls;
    addHeadings(group);
    addRowCaptions(group);
    // Row by row, so that the tab order reads like the table.
    for (int row = 0; row < RowCount; ++row) {
        for (int form = 0; form < FormCount; ++form) {
            const Field field = fieldAt(Form(form), Row(row));
            controls.fields[field] = addField(group, field);
            controls.buttons[field] = addButton(group, field);
        }
    }
    addLamps(group, controls);
    controls.scrollBar = addScrollBar(group);
    return controls;
}
