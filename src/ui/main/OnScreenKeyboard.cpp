/*
 * Builds a row-and-column keyboard out of tool buttons and turns presses, by mouse or by arrow
 * keys with Space or Enter, into signals. The buttons in m_keys stand in the same order as the
 * table from keyboardKeys(), so one index serves both, and m_current is such an index. Both ways
 * of pressing end in keyClicked, which either flips a modifier or emits a signal and then drops
 * Shift. A change of m_shift or m_caps goes through updateKeys, which redraws the captions from
 * the two flags.
 */
#include "ui/main/OnScreenKeyboard.h"

#include "ui/main/KeyboardLayout.h"
#include "ui/widgets/FocusMarker.h"

#include <QKeyEvent>
#include <QToolButton>

#include <optional>

namespace {

// Gives a character key an empty string, since its caption depends on Shift and Caps and is set by
// updateKeys instead.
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

// Differs from the caption only where that reads badly aloud: "Caps" becomes "Caps Lock" and
// "<---" becomes "Backspace".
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

std::optional<KeyStep> arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return KeyStep::Left;
    case Qt::Key_Right:
        return KeyStep::Right;
    case Qt::Key_Up:
        return KeyStep::Up;
    case Qt::Key_Down:
        return KeyStep::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

OnScreenKeyboard::OnScreenKeyboard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Keyboard1"));
    setAccessibleName(tr("On-screen keyboard"));
    setAccessibleDescription(tr("Each key sends its character to the LCD; the arrow keys choose "
                                "a key, Space or Enter presses it"));
    // Tab reaches the keyboard, but a click between the keys does not take the focus either.
    setFocusPolicy(Qt::TabFocus);
    for (const KeyboardKey &key : keyboardKeys())
        m_keys.push_back(makeKey(key));
    // Made after the keys, so that it lies over them.
    m_focusMarker = new FocusMarker(this);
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

    // The handler keeps a reference to the table's element, not a copy, so that element must
    // outlive the button.
    connect(button, &QToolButton::clicked, this, [this, &key] { keyClicked(key); });
    return button;
}

// The signal goes out before Shift is dropped, so the character is still worked out with the Shift
// the user set. For example, Shift and then a letter key sends the shifted character, and the next
// letter is plain again unless Caps is on.
void OnScreenKeyboard::keyClicked(const KeyboardKey &key)
{
    switch (key.kind) {
    case KeyboardKey::Shift:
        setShift(!m_shift);
        // Returning here skips the setShift(false) at the end, which would undo the press at once.
        // Caps returns early too, so a waiting Shift survives it.
        return;
    case KeyboardKey::Caps:
        setCaps(!m_caps);
        return;
    case KeyboardKey::Character:
        emit Key(quint8(keyCharacter(key, m_shift, m_caps)));
        break;
    case KeyboardKey::Enter:
        emit namedKey(QStringLiteral("Enter"));
        break;
    case KeyboardKey::Tab:
        emit namedKey(QStringLiteral("Tab"));
        break;
    case KeyboardKey::Backspace:
        emit namedKey(QStringLiteral("Escape"));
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

// A checkable button has already toggled itself by the time its click arrives; setting it again
// from the flag keeps the two in step. setChecked does not emit clicked, so this cannot lead back
// into keyClicked.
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
    // No layout places the keys: each rectangle is worked out anew from the whole keyboard's size.
    // The marker moves along only while the keyboard has the focus, because focusOutEvent hides it
    // otherwise.
    for (std::size_t i = 0; i < keys.size(); ++i)
        m_keys[i]->setGeometry(keyRect(keys[i], size()));
    if (hasFocus())
        markCurrentKey();
}

void OnScreenKeyboard::keyPressEvent(QKeyEvent *event)
{
    // Number pad keys, and arrow keys on some platforms, carry the keypad modifier, so it is
    // masked out before the test. Other modifiers, as in Ctrl+Left, pass the event on to the base
    // class.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const std::optional<KeyStep> step = arrowStep(event->key())) {
        // currentKey() indexes m_keys without a check, so the neighbour must be a valid index for
        // every key and direction.
        m_current = keyNeighbour(m_current, *step);
        markCurrentKey();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Held down, the key presses once, as a button does.
        if (!event->isAutoRepeat())
            currentKey()->click();
        // Repeats are swallowed here as well, so they do not travel on to the parent widget.
        return;
    }
    QWidget::keyPressEvent(event);
}

void OnScreenKeyboard::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    markCurrentKey();
}

void OnScreenKeyboard::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focusMarker->hide();
}

void OnScreenKeyboard::markCurrentKey()
{
    m_focusMarker->mark(currentKey()->geometry());
}
