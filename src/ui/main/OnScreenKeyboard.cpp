#include "ui/main/OnScreenKeyboard.h"

#include "ui/main/KeyboardLayout.h"

#include <QToolButton>

namespace {

QString specialCaption(KeyboardKey::Kind kind)
{
    switch (kind) {
    case KeyboardKey::Tab:
        return QStringLiteral("Tab");
    case KeyboardKey::Caps:
        return QStringLiteral("Caps");
    case KeyboardKey::Shift:
        return QStringLiteral("Shift");
    case KeyboardKey::Enter:
        return QStringLiteral("Enter");
    case KeyboardKey::Backspace:
        return QStringLiteral("<---");
    case KeyboardKey::Character:
        break;
    }
    return {};
}

QString specialAccessibleName(KeyboardKey::Kind kind)
{
    switch (kind) {
    case KeyboardKey::Caps:
        return QStringLiteral("Caps Lock");
    case KeyboardKey::Backspace:
        return QStringLiteral("Backspace");
    default:
        return specialCaption(kind);
    }
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Keyboard1"));
    setAccessibleName(QStringLiteral("Keyboard1"));
    setAccessibleDescription(QStringLiteral("On-screen keyboard: each key sends its character "
                                            "to the LCD"));
    for (const KeyboardKey &key : keyboardKeys())
        m_keys.push_back(makeKey(key));
    updateKeys();
}

QToolButton *OnScreenKeyboard::makeKey(const KeyboardKey &key)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(key.name));
    // A click on a key must not take the focus from the control being typed in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    if (key.kind == KeyboardKey::Character) {
        if (key.plain == ' ')
            button->setAccessibleName(QStringLiteral("Space"));
    } else {
        button->setText(specialCaption(key.kind));
        button->setAccessibleName(specialAccessibleName(key.kind));
    }
    if (key.kind == KeyboardKey::Shift || key.kind == KeyboardKey::Caps)
        button->setCheckable(true);

    connect(button, &QToolButton::clicked, this, [this, &key] { keyClicked(key); });
    return button;
}

void OnScreenKeyboard::keyClicked(const KeyboardKey &key)
{
    switch (key.kind) {
    case KeyboardKey::Shift:
        setShift(!m_shift);
        return;
    case KeyboardKey::Caps:
        setCaps(!m_caps);
        return;
    case KeyboardKey::Character:
        emit Key(quint8(keyCharacter(key, m_shift, m_caps)));
        break;
    default:
        break;
    }
    setShift(false);
}

void OnScreenKeyboard::setShift(bool on)
{
    m_shift = on;
    updateKeys();
}

void OnScreenKeyboard::setCaps(bool on)
{
    m_caps = on;
    updateKeys();
}

void OnScreenKeyboard::updateKeys()
{
    const auto keys = keyboardKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        QToolButton *button = m_keys[i];
        switch (keys[i].kind) {
        case KeyboardKey::Character: {
            const QString text(QLatin1Char(keyCharacter(keys[i], m_shift, m_caps)));
            // A lone "&" would be taken for a mnemonic marker.
            button->setText(text == QLatin1String("&") ? QStringLiteral("&&") : text);
            break;
        }
        case KeyboardKey::Shift:
            button->setChecked(m_shift);
            break;
        case KeyboardKey::Caps:
            button->setChecked(m_caps);
            break;
        default:
            break;
        }
    }
}

void OnScreenKeyboard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const auto keys = keyboardKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        m_keys[i]->setGeometry(keyRect(keys[i], size()));
}
