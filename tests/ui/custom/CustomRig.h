#pragma once

#include "FakeUserInteraction.h"
#include "FindControl.h"
#include "LcdRig.h"
#include "lcd/MessageWait.h"
#include "text/NumberText.h"
#include "ui/custom/BitmapCalculator.h"
#include "ui/custom/CharacterDemos.h"
#include "ui/custom/CustomCharactersWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramWindows.h"
#include "ui/widgets/NumberEdit.h"

#include "ui/custom/ShapeSquare.h"
#include <QAbstractButton>
#include <QLabel>

#include <functional>

// The program's windows on a recording port, the start-up writes cleared
// from the log. The demonstrations' waits handle window messages but last no
// time; each is noted in `waits` with the status shown then, and `onWait`,
// when set, runs inside it (to press Stop, close a window ...).
struct CustomRig {
    CustomRig()
    {
        windows = createProgramWindows(rig.link, nullptr, nullptr, {}, user);
        windows.main->initializeAtStart();
        rig.log.clear();
        window()->demos().setWait([this](MessageWait &dela) {
            waits << QStringLiteral("%1 %2").arg(dela.Duration).arg(window()->status()->text());
            if (onWait)
                onWait(int(waits.size()));
            MessageWait atOnce(0, rig.link.ending());
            return atOnce.Wait();
        });
        QObject::connect(&window()->demos(), &CharacterDemos::statusChanged,
                         [this](const QString &text) { statuses << text; });
    }
    ~CustomRig() { delete windows.main; }
    CustomRig(const CustomRig &) = delete;
    CustomRig &operator=(const CustomRig &) = delete;

    CustomCharactersWindow *window() const { return windows.custom.get(); }
    template <typename T = QAbstractButton> T *find(const char *name) const
    {
        return findControl<T>(window(), name);
    }
    void click(const char *name) const { clickControl(window(), name); }

    // Where a row's grid, value and three fields say different things, the
    // first such row as "row 3: 4 in the grid, dec 4, hex 5, bin 100";
    // empty when every row agrees.
    QString disagreement() const
    {
        const BitmapCalculator *calculator = window()->calculator();
        const CharacterBitmap &bitmap = window()->bitmap();
        for (int row = 0; row < CharacterBitmap::Rows; ++row) {
            qint32 dots = 0;
            for (int column = 0; column < CharacterBitmap::Columns; ++column) {
                if (calculator->square(row, column)->brushColor() == BitmapCalculator::PixelOnColor)
                    dots += CharacterBitmap::weight(column);
            }
            const qint32 value = bitmap.rowValue(row);
            const auto shows = [&](int base) {
                return NumberText::numberInRange(
                           NumberBase(base), calculator->field(row, base)->text(), 255) == value;
            };
            if (dots != (value & 31) || !shows(0) || !shows(1) || !shows(2))
                return QStringLiteral("row %1: %2 in the grid, value %3, dec %4, hex %5, bin %6")
                    .arg(row + 1)
                    .arg(dots)
                    .arg(value)
                    .arg(calculator->dec(row)->text(), calculator->hex(row)->text(),
                         calculator->bin(row)->text());
        }
        return {};
    }

    LcdRig rig;
    FakeUserInteraction user;
    ProgramWindows windows;
    QStringList waits;
    QStringList statuses;
    std::function<void(int wait)> onWait;
};
