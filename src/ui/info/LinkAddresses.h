#pragma once

#include <QString>

// The maker's addresses that the help and about windows link to, set when the
// program is built (TAVELO_WEB_ADDRESS, TAVELO_MAIL_ADDRESS).
QString webAddress();
QString mailAddress();
