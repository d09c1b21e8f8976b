#include "ui/main/StatusPanels.h"

#include <QLabel>

namespace {

struct PanelDesign {
    const char *text;
    int width;
};

constexpr PanelDesign Designs[StatusPanels::PanelCount] = {
    {"Display:", 70},
    {"LPT:", 60},
    {"Row:", 60},
    {"Column:", 60},
    {"Ready", 100},
    {"Data:", 50},
    {"Function Selected", 130},
    {"Delay:", 50},
};

} // namespace

StatusPanels::StatusPanels(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    setToolTip(QStringLiteral("Show the Display selected,Parallel Port,Current LCD row and "
                              "columns,program status and the last character sent"));
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(QString::fromLatin1(Designs[i].text), this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setFixedWidth(Designs[i].width);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        addWidget(label);
        m_panels[std::size_t(i)] = label;
    }
}

void StatusPanels::setPanelText(int index, const QString &text)
{
    m_panels.at(std::size_t(index))->setText(text);
}

QString StatusPanels::panelText(int index) const
{
    return m_panels.at(std::size_t(index))->text();
}
