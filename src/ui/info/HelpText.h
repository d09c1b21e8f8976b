#pragma once

class QTextDocument;

// Writes the help text into an empty document, paragraph by paragraph, with
// its colours, sizes, empty paragraphs and the two small tables. Runs of
// spaces are kept as written.
void writeHelpText(QTextDocument &document);
