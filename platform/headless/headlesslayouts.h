#ifndef HEADLESSLAYOUTS_H
#define HEADLESSLAYOUTS_H

#include <string>

// The layouts embedded in the program (vorlix_add_layout): each one's text by window class. The
// embedding makes a source file that registers its layout as the program starts.
bool EmbedHeadlessLayout(const char *className, const char *text);

// The text of the layout embedded for className, or nullptr.
const std::string *EmbeddedHeadlessLayout(const std::string &className);

#endif // HEADLESSLAYOUTS_H
