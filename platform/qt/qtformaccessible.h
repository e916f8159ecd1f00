#ifndef QTFORMACCESSIBLE_H
#define QTFORMACCESSIBLE_H

#include <QAccessibleWidget>

class QtForm;

// What assistive technology is told about a window: a frame, named by its title. Qt's generic
// interface would present a plain top-level widget as a filler, which a screen reader does not
// announce as a window when it becomes active.
class QtFormAccessible : public QAccessibleWidget
{
public:
    explicit QtFormAccessible(QtForm *form);

    // Makes Qt use this interface for every window. Only the first call installs it.
    static void InstallFactory();
};

#endif // QTFORMACCESSIBLE_H
