#pragma once

#include <QMetaType>

// What the link is doing for longer than a blink. While it is anything but
// Idle the windows keep painting, and every other command that would write
// the port is disabled, so that nothing interleaves with the running one.
enum class LinkActivity {
    Idle,
    Initializing,  // the start-up or an Init Display
    Sending,       // Send Data, looping or not
    Writing,       // a key of the on-screen keyboard, or the Data button's pulse
    Shifting,      // the shift control's counted or looped shifts
    Uploading,     // a custom character to CGRAM
    Demonstrating, // one of the custom characters' demonstrations
    Serving,       // the display server bringing the module to its next frame
};
Q_DECLARE_METATYPE(LinkActivity)
