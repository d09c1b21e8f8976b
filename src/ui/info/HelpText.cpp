/*
 * Composes the help text as formatted paragraphs in a QTextDocument. writeHelpText prepares the
 * special formats and then drives a HelpWriter, whose single cursor moves forward through the
 * document, so the order of the calls is the order on the page. Each piece of text carries its own
 * character format, and a piece without one gets the body format.
 */
#include "ui/info/HelpText.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr qreal BodyPoints = 8;

// Sets the colour explicitly, so the text stays black whatever the palette's text colour is. The
// second family is the fallback where the first is not installed.
QTextCharFormat bodyFormat()
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    format.setFontPointSize(BodyPoints);
    format.setForeground(Qt::black);
    return format;
}

QTextCharFormat marked(const QColor &colour, bool bold)
{
    QTextCharFormat format = bodyFormat();
    format.setForeground(colour);
    if (bold)
        format.setFontWeight(QFont::Bold);
    return format;
}

// Adds text at the end of the document through one cursor. paragraph and text return the writer,
// so a line with several formats is written as one chain.
class HelpWriter {
public:
    explicit HelpWriter(QTextDocument &document)
        : m_cursor(&document)
    {}

    // Starts a paragraph; the document's first block is the first one.
    HelpWriter &paragraph(Qt::Alignment alignment = Qt::AlignLeft, qreal indent = 0)
    {
        QTextBlockFormat block;
        block.setAlignment(alignment);
        block.setLeftMargin(indent);
        // A QTextDocument always has one block, even when empty. The first paragraph formats that
        // block; inserting a new one would leave a blank line at the top.
        if (m_started)
            m_cursor.insertBlock(block, bodyFormat());
        else
            m_cursor.setBlockFormat(block);
        // Gives the block itself the body format, so that a paragraph left without text still has
        // the height of a body line.
        m_cursor.setBlockCharFormat(bodyFormat());
        m_started = true;
        return *this;
    }
    HelpWriter &text(const QString &text, const QTextCharFormat &format = bodyFormat())
    {
        m_cursor.insertText(text, format);
        return *this;
    }
    void line(const QString &words) { paragraph().text(words); }
    void empty(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            paragraph();
    }
    // A heading, then its four lines indented, each between empty paragraphs.
    void table(const QString &heading, const int (&lcdLines)[4])
    {
        line(heading);
        empty();
        for (int line = 0; line < 4; ++line)
            paragraph(Qt::AlignLeft, 24)
                .text(
                    QStringLiteral("Line %1 --->  Lcd Line %2").arg(line + 1).arg(lcdLines[line]));
        empty();
    }

private:
    QTextCursor m_cursor;
    bool m_started = false;
};

} // namespace

void writeHelpText(QTextDocument &document)
{
    const QTextCharFormat orange = marked(QColor(0xFF, 0x80, 0x00), true);
    // Starts from the 8 point body format, so the larger size has to be set afterwards.
    QTextCharFormat title = marked(Qt::red, true);
    title.setFontPointSize(12);
    QTextCharFormat signature = bodyFormat();
    signature.setFontPointSize(10);
    signature.setFontWeight(QFont::Bold);
    signature.setFontUnderline(true);

    HelpWriter help(document);
    help.paragraph(Qt::AlignHCenter).text(QStringLiteral("Tavelo"), title);
    help.empty(2);
    help.paragraph()
        .text(QStringLiteral("Tavelo let you send data to Alphanumeric LCD display with "))
        .text(QStringLiteral("Hitachi HD44780"), orange)
        .text(QStringLiteral(" or "))
        .text(QStringLiteral("compatible"), orange)
        .text(QStringLiteral("    controller  on board."));
    help.line(QStringLiteral("You can send chars,words,text files."));
    help.line(QStringLiteral("It is possible to create custom chars too with  bitmap calculator."));
    help.paragraph()
        .text(QStringLiteral("Moreover Tavelo is a great "))
        .text(QStringLiteral("parallel port monitor"), marked(QColor(0x8B, 0x00, 0x8B), true))
        .text(QStringLiteral(" so you can use it to check the printer port       status."));
    help.empty();
    help.paragraph()
        .text(QStringLiteral("In file menu you'll find the "))
        .text(QStringLiteral("connection diagram"), marked(Qt::blue, false))
        .text(QStringLiteral(" to connect lcd display to PC parallel Port."));
    help.line(QStringLiteral("The program is very simple to use. Maybe you have to change the "
                             "delay time if you have a very      fast PC."));
    help.line(QStringLiteral("If you can't see anything on your lcd,check the contrast voltage."));
    help.empty();
    help.paragraph()
        .text(QStringLiteral("This program has an "))
        .text(QStringLiteral("automatic line feed function"),
              marked(QColor(0x00, 0x80, 0x00), false))
        .text(QStringLiteral(" for 4 lines display."));
    // The order 1, 3, 2, 4 follows the controller's memory, in which the characters after the end
    // of the first line appear on the third.
    help.table(QStringLiteral("In standard 4 lines display the chars are written in this order:"),
               {1, 3, 2, 4});
    help.table(QStringLiteral("With Auto line feed you get :"), {1, 2, 3, 4});
    help.empty(); // the second of the two before the signature; the table left one
    help.paragraph(Qt::AlignHCenter).text(QStringLiteral("The Tavelo developers"), signature);
}
