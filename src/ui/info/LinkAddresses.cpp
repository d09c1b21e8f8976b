/*
 * Returns the two addresses from macros that must expand to string literals.
 */
#include "ui/info/LinkAddresses.h"

QString webAddress()
{
    return QStringLiteral(TAVELO_WEB_ADDRESS);
}

QString mailAddress()
{
    return QStringLiteral(TAVELO_MAIL_ADDRESS);
}
