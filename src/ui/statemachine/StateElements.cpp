/*
 * Answers what an element is, what it is called and which one follows it. Kind and texts come from
 * one constant table, while the order of the cycle is in nextElement.
 */
#include "ui/statemachine/StateElements.h"

#include <array>

namespace {

struct ElementInfo {
    ElementKind kind;
    const char *name;
    const char *caption;
};

// Indexed by the enum's value, so the rows must stay in the order of StateElement.
constexpr std::array<ElementInfo, StateElementCount> Elements{{
    {ElementKind::Start, "StateStart1", "LCD Initialization"},
    {ElementKind::Decision, "StateBoolean1", "Data ready?"},
    {ElementKind::Step, "StateTransition1", "Write Data on LPT Port"},
    {ElementKind::Step, "StateTransition2", "Enable RS signal"},
    {ElementKind::Step, "StateTransition3", "Enable Signal ON"},
    {ElementKind::Step, "StateTransition4", "Wait few ms"},
    {ElementKind::Step, "StateTransition5", "RS and Enable OFF"},
}};

const ElementInfo &info(StateElement element)
{
    return Elements[std::size_t(element)];
}

} // namespace

ElementKind elementKind(StateElement element)
{
    return info(element).kind;
}

QString elementName(StateElement element)
{
    return QString::fromLatin1(info(element).name);
}

QString elementCaption(StateElement element)
{
    return QString::fromLatin1(info(element).caption);
}

StateElement nextElement(StateElement element, bool result)
{
    switch (element) {
    case StateElement::Initialization:
        return StateElement::DataReady;
    case StateElement::DataReady:
        return result ? StateElement::WriteData : StateElement::DataReady;
    case StateElement::RsAndEnableOff:
        return StateElement::DataReady;
    // The remaining steps follow the enum's order, such as WriteData (2) to EnableRs (3). The last
    // element needs its own case, as adding one would give 7, past the table's end.
    default:
        return StateElement(int(element) + 1);
    }
}
