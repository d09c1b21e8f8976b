/*
 * Reserves a strip at the left of a QMenu through its contents margins and paints a shaded bar
 * with turned text there. The constructor, the size hint and the painting all take their measures
 * from sideBarFont() and Margin, so the reserved width, the least height and the drawn strip
 * agree.
 */
#include "ui/widgets/SideBarMenu.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int Margin = 6;

} // namespace

SideBarMenu::SideBarMenu(const QString &title, const QString &sideBarText, QWidget *parent)
    : QMenu(title, parent)
    , m_sideBarText(sideBarText)
{
    // The entries start right of the strip.
    setContentsMargins(barWidth(sideBarFont()), 0, 0, 0);
}

QFont SideBarMenu::sideBarFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

int SideBarMenu::barWidth(const QFont &font)
{
    return QFontMetrics(font).height() + 2 * Margin;
}

QRect SideBarMenu::barRect(const QSize &menuSize, int barWidth)
{
    return {0, 0, barWidth, menuSize.height()};
}

int SideBarMenu::textHeight(const QString &text, const QFont &font)
{
    // The text runs down the strip, so its advance counts as height: 90 pixels of text need 90 + 2
    // * 6 = 102.
    return QFontMetrics(font).horizontalAdvance(text) + 2 * Margin;
}

QSize SideBarMenu::sizeHint() const
{
    QSize size = QMenu::sizeHint();
    size.setHeight(std::max(size.height(), textHeight(m_sideBarText, sideBarFont())));
    return size;
}

void SideBarMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);

    const QFont font = sideBarFont();
    const QRect bar = barRect(size(), barWidth(font));
    QPainter painter(this);
    QLinearGradient shade(bar.topLeft(), bar.bottomLeft());
    shade.setColorAt(0, QColor(0x10, 0x20, 0x58));
    shade.setColorAt(1, QColor(0x02, 0x04, 0x10));
    painter.fillRect(bar, shade);

    // Turned a quarter clockwise, the text's baseline runs down the strip.
    painter.setFont(font);
    painter.setPen(Qt::white);
    // After the quarter turn x runs down the strip and y runs left from its right edge, hence the
    // origin at the top right corner. QRect::right() is left + width - 1, so 1 is added.
    painter.translate(bar.right() + 1, bar.top());
    painter.rotate(90);
    // In the turned axes the bar's height is the length of the line and its width the line's
    // height.
    painter.drawText(QRect(Margin, Margin, bar.height() - 2 * Margin, bar.width() - 2 * Margin),
                     Qt::AlignLeft | Qt::AlignVCenter, m_sideBarText);
}
