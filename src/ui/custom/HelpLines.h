#pragma once

#include <QStringList>

// The help text beside the Send buttons, one entry per line of the text box,
// which wraps them to its width.
QStringList customHelpLines();
