#pragma once

#include <QString>

// The elements of the write-cycle diagram, in the order they are first met.
enum class StateElement {
    Initialization,
    DataReady,
    WriteData,
    EnableRs,
    EnableOn,
    WaitFewMs,
    RsAndEnableOff,
};

inline constexpr int StateElementCount = 7;

enum class ElementKind { Start, Decision, Step };

ElementKind elementKind(StateElement element);
// The element's control name, e.g. "StateTransition3".
QString elementName(StateElement element);
// The caption that the diagram shows in the element's box.
QString elementCaption(StateElement element);
// Where the machine goes after the element's event; `result` only matters
// for the decision, whose true link leads on and whose false link loops back.
StateElement nextElement(StateElement element, bool result);
