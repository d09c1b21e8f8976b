#include "ui/main/KeyboardGroup.h"

#include "lcd/LcdLink.h"
#include "ui/main/OnScreenKeyboard.h"

#include <QVBoxLayout>

#include <optional>

KeyboardGroup::KeyboardGroup(LcdLink &link, QWidget *parent)
    : QGroupBox(tr("Virtual Keyboard"), parent)
    , m_link(link)
    , m_keyboard(new OnScreenKeyboard(this))
{
    setObjectName(QStringLiteral("GroupBox2"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(m_keyboard);
    connect(m_keyboard, &OnScreenKeyboard::Key, this, &KeyboardGroup::Keyboard1Key);
    connect(m_keyboard, &OnScreenKeyboard::namedKey, this, [this](const QString &key) {
        if (m_keyTaker)
            m_keyTaker(key);
    });
}

void KeyboardGroup::Keyboard1Key(quint8 character)
{
    if (m_keyTaker && m_keyTaker(QString(QChar(character))))
        return;
    // A key is a character sent at the tracked cursor; only the line feed
    // of a full row pauses, and then the key is an activity of its own.
    std::optional<LcdLink::Activity> writing;
    if (m_link.display().rowFull())
        writing.emplace(m_link, LinkActivity::Writing);
    m_link.putCharacter(character, NoPause);
}
