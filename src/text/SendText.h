#pragma once

#include <QByteArray>
#include <QStringView>

// The text box's text as the sender takes it: one byte per character in
// Latin-1, every character outside it a "?", and every line break CR LF.
QByteArray sendTextBytes(QStringView text);
