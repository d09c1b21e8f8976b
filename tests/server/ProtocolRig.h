#pragma once

#include "server/DisplayProtocol.h"
#include "server/ServerGlyphs.h"

#include <QString>
#include <QStringList>

// A protocol with clients on a module, driven by a compact script:
//   "1 hello; 2 screen_add a; tick*3; key Up; drop 2; size 2x16"
// runs client 1's and client 2's lines (clients join at their first line),
// ticks, presses keys, removes clients and changes the module. What the clients were sent reads
// back as "1:success 2:listen a", ticks as "t"; a key no one takes as
// "key Up?".
class ProtocolRig {
public:
    explicit ProtocolRig(PanelGeometry::DisplayType size = {4, 20})
        : protocol(size)
    {
        QObject::connect(&protocol, &DisplayProtocol::send,
                         [this](DisplayProtocol::ClientId id, const QByteArray &line) {
                             log << QStringLiteral("%1:%2").arg(id).arg(
                                 QString::fromUtf8(line.chopped(1)));
                         });
    }

    // Runs the script and returns what it logged, then forgets it. Quiet
    // leaves out the plain "success" answers and the greetings.
    QString run(const QString &script, bool quiet = true)
    {
        for (const QString &step : script.split(u';', Qt::SkipEmptyParts))
            runStep(step.trimmed());
        QStringList shown;
        for (const QString &entry : std::as_const(log))
            if (!quiet || !(entry.endsWith(QLatin1String(":success")) ||
                            entry.contains(QLatin1String(":connect "))))
                shown << entry;
        log.clear();
        return shown.join(u' ');
    }

    // The frame's rows as text, glyphs spelled as the legend below.
    QStringList rows() const
    {
        const Frame frame = protocol.frame();
        QStringList rows;
        for (int r = 0; r < frame.rows; ++r) {
            QString row;
            for (int c = 0; c < frame.columns; ++c)
                row += spell(frame.at(r, c));
            rows << row;
        }
        return rows;
    }

    // '#' a full block, '1'-'4' a partial hbar of that many columns,
    // 'a'-'g' a partial vbar of 1-7 rows, 'T' 'B' '=' '.' the parts of big
    // digits, 'H'/'h' the filled/open heart, '%' any other glyph.
    static QChar spell(const FrameCell &cell)
    {
        if (!cell.hasGlyph)
            return cell.character == ServerGlyphs::Block
                       ? QChar(u'#')
                       : QString::fromUcs4(&cell.character, 1).at(0);
        for (int n = 1; n <= 4; ++n)
            if (cell == ServerGlyphs::hbarPart(n))
                return QChar(u'0' + n);
        for (int n = 1; n <= 7; ++n)
            if (cell == ServerGlyphs::vbarPart(n))
                return QChar(u'a' + n - 1);
        for (const char part : {'T', 'B', '=', '.'})
            if (cell == ServerGlyphs::bigDigitPart(part))
                return QChar(part);
        if (cell == ServerGlyphs::heart(true))
            return u'H';
        if (cell == ServerGlyphs::heart(false))
            return u'h';
        return u'%';
    }

    DisplayProtocol protocol;
    QStringList log;

private:
    void runStep(const QString &step)
    {
        if (step.startsWith(QLatin1String("tick"))) {
            const int times = step.contains(u'*') ? step.section(u'*', 1).toInt() : 1;
            for (int i = 0; i < times; ++i) {
                log << QStringLiteral("t");
                protocol.tick();
            }
        } else if (step.startsWith(QLatin1String("key "))) {
            const QString key = step.mid(4);
            if (!protocol.pressKey(key))
                log << QStringLiteral("key %1?").arg(key);
        } else if (step.startsWith(QLatin1String("size "))) {
            const QStringList rc = step.mid(5).split(u'x');
            protocol.setSize({rc.at(0).toInt(), rc.at(1).toInt()});
        } else if (step.startsWith(QLatin1String("drop "))) {
            protocol.removeClient(step.mid(5).toULongLong());
        } else {
            const DisplayProtocol::ClientId id = step.section(u' ', 0, 0).toULongLong();
            line(id, step.section(u' ', 1).toUtf8());
        }
    }

public:
    // One line as the client's bytes, which need not be UTF-8.
    void line(DisplayProtocol::ClientId id, const QByteArray &bytes)
    {
        if (!joined.contains(id)) {
            joined << id;
            protocol.addClient(id, QStringLiteral("peer%1").arg(id));
        }
        protocol.handleLine(id, bytes);
    }

private:
    QList<DisplayProtocol::ClientId> joined;
};
