#pragma once

class Hd44780;
class LcdLink;

// The simulated module draws with the character ROM that the link holds:
// taken now and again at every romChanged, so that the menu, the command
// line and the Virtual LCD window all set the one ROM. The controller must
// outlive the link's last change.
void followLinkRom(Hd44780 &controller, const LcdLink &link);
