/*
 * Sorts a command line into Qt's options and the program's own before a QApplication exists.
 * take() looks each argument up in the option table, moves matches with their values to the
 * returned list and leaves the rest in place; all() turns the same table into parser options for
 * the help. arguments() supplies the text that take() works on, and ArgumentVector turns a list
 * back into the argc and argv form Qt wants.
 */
#include "app/QtOptions.h"

namespace {

struct QtOption {
    const char *name;
    const char *valueName; // nullptr for a switch
    const char *description;
};

// Those of QApplication and of the platform plugins of Linux (X11 names
// included: Qt leaves an option its platform does not know unused).
constexpr QtOption Options[] = {
    {"platform", "platformName[:options]", "Platform plugin: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "path", "Folder of the platform plugins."},
    {"platformtheme", "theme", "Platform theme."},
    {"plugin", "plugin", "Additional plugin to load; may be given more than once."},
    {"qwindowgeometry", "geometry", "Geometry of the main window, as in 400x300+50+50."},
    {"qwindowicon", "icon", "Default window icon."},
    {"qwindowtitle", "title", "Title of the first window."},
    {"reverse", nullptr, "Lays the windows out right to left."},
    {"session", "session", "Restores the program from an earlier session."},
    {"style", "style", "Widget style, e.g. Fusion."},
    {"stylesheet", "file", "Qt style sheet to apply."},
    {"widgetcount", nullptr, "Prints the number of widgets left at the end."},
    {"display", "display", "X11 display, in place of $DISPLAY."},
    {"name", "name", "X11 instance name."},
    {"geometry", "geometry", "X11 name of -qwindowgeometry."},
    {"title", "title", "X11 name of -qwindowtitle."},
    {"icon", "icon", "X11 name of -qwindowicon."},
    {"visual", "id", "X11 visual to use."},
    {"nograb", nullptr, "Never grabs the mouse (for debuggers)."},
    {"dograb", nullptr, "Grabs the mouse even in a debugger."},
};

// Exact, case-sensitive match of a name without dashes or value; null if the table lacks it.
const QtOption *find(const QString &name)
{
    for (const QtOption &option : Options) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// The program's --display takes rows x columns; an X display name always has
// a colon (":0", "host:0.0"), so such a value is Qt's.
bool isXDisplay(const QString &name, const QString &word, const QString &next)
{
    if (name != QLatin1String("display"))
        return false;
    // The value sits after '=' or in the next argument: display=:0 is longer than its name, so
    // mid(8) gives :0.
    const QString value = word.size() > name.size() ? word.mid(name.size() + 1) : next;
    return value.contains(QLatin1Char(':'));
}

} // namespace

QList<QCommandLineOption> QtOptions::all()
{
    QList<QCommandLineOption> options;
    for (const QtOption &option : Options) {
        const QString name = QLatin1String(option.name);
        const QString description = QString::fromUtf8(option.description);
        if (option.valueName)
            options.append({name, description, QLatin1String(option.valueName)});
        else
            options.append({name, description});
    }
    return options;
}

QStringList QtOptions::take(QStringList *arguments, const QStringList &ownNames, QString *error)
{
    QStringList taken;
    QStringList kept = arguments->mid(0, 1);
    for (qsizetype i = 1; i < arguments->size(); ++i) {
        const QString &argument = arguments->at(i);
        if (argument == QLatin1String("--")) {
            // No options after it: the rest is for the program's parser.
            kept += arguments->mid(i);
            break;
        }
        const bool twoDashes = argument.startsWith(QLatin1String("--"));
        // --style=Fusion gives the word style=Fusion and the name style. A lone - gives an empty
        // name, which matches no option, so it stays with the program.
        const QString word = argument.mid(twoDashes ? 2 : 1);
        const QString name = word.section(QLatin1Char('='), 0, 0);
        const QtOption *option = argument.startsWith(QLatin1Char('-')) ? find(name) : nullptr;
        // Two dashes and a shared name mean the program's option, as in --display 2x16, unless the
        // value has a colon; with one dash the option is Qt's.
        const bool own = twoDashes && ownNames.contains(name) &&
                         !(option && isXDisplay(name, word, arguments->value(i + 1)));
        if (!option || own) {
            kept << argument;
            continue;
        }
        taken << QLatin1Char('-') + name;
        if (!option->valueName)
            continue;
        // A word longer than its name holds '=', so -style= passes on an empty value.
        if (word.size() > name.size()) {
            taken << word.mid(name.size() + 1);
        } else if (i + 1 < arguments->size()) {
            // Steps past the value, so it is not examined as an option itself.
            taken << arguments->at(++i);
        } else {
            *error = QStringLiteral("Missing value after '%1'.").arg(argument);
            // The caller's list is still untouched here, as kept replaces it only at the end.
            return {};
        }
    }
    *arguments = kept;
    return taken;
}

QStringList QtOptions::arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

QtOptions::ArgumentVector::ArgumentVector(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        m_bytes.push_back(argument.toLocal8Bit());
    // The pointers lead into m_bytes, which has to keep its strings unchanged for as long as they
    // are used.
    for (QByteArray &bytes : m_bytes)
        m_pointers.push_back(bytes.data());
    // argv ends in a null pointer that m_count leaves out.
    m_pointers.push_back(nullptr);
    m_count = int(m_bytes.size());
}
