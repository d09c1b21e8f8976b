#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

// A text made ready for the module, in the units the sender's pass takes: a
// character is a code the module shows and always goes as data, whatever its
// value (a CGRAM code 0 to 7 too); a byte is one of the text's own, such as a
// line break (always CR LF) or a tab, which the pass treats by its rules.
class LcdText {
public:
    struct Unit {
        std::uint8_t value = 0;
        bool isCharacter = false;
        friend bool operator==(const Unit &, const Unit &) = default;
    };

    // Every byte as the pass treats a byte: what a raw text was before
    // texts knew the module's alphabet.
    static LcdText fromBytes(QByteArrayView bytes);

    void appendCharacter(std::uint8_t code) { m_units.append({code, true}); }
    void appendByte(std::uint8_t byte) { m_units.append({byte, false}); }
    void replaceCharacter(qsizetype index, std::uint8_t code) { m_units[index] = {code, true}; }

    const QList<Unit> &units() const { return m_units; }
    qsizetype size() const { return m_units.size(); }
    bool isEmpty() const { return m_units.isEmpty(); }
    Unit at(qsizetype index) const { return m_units.at(index); }
    // Whether the unit at index is the text's own byte of this value.
    bool isByte(qsizetype index, char byte) const;

    // The values alone, characters and bytes alike, for logs and tests.
    QByteArray values() const;

    friend bool operator==(const LcdText &, const LcdText &) = default;

private:
    QList<Unit> m_units;
};
