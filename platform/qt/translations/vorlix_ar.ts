<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>StartFailure</name>
    <message>
        <source>DISPLAY is not set</source>
        <translation>المتغير DISPLAY غير مضبوط</translation>
    </message>
    <message>
        <source>DISPLAY=%1 does not answer</source>
        <translation>DISPLAY=%1 لا يستجيب</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set</source>
        <translation>المتغير XDG_RUNTIME_DIR غير مضبوط</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR=%1 is not an absolute path</source>
        <translation>XDG_RUNTIME_DIR=%1 ليس مسارًا مطلقًا</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set and no compositor answers at wayland-0</source>
        <translation>المتغير WAYLAND_DISPLAY غير مضبوط ولا يستجيب أي مركّب على wayland-0</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY=%1 does not answer</source>
        <translation>WAYLAND_DISPLAY=%1 لا يستجيب</translation>
    </message>
    <message>
        <source>the %1 platform could not start</source>
        <translation>تعذّر بدء المنصة %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>لا شيء</translation>
    </message>
    <message>
        <source>%1: Qt&apos;s %2 platform is not installed; it has %3.</source>
        <translation>%1: منصة Qt المسماة %2 غير مثبتة؛ المتوفر: %3.</translation>
    </message>
    <message>
        <source>%1: QT_QPA_PLATFORM=%2 names no platform that Qt has; it has %3.</source>
        <translation>%1: لا يسمّي QT_QPA_PLATFORM=%2 أي منصة لدى Qt؛ المتوفر: %3.</translation>
    </message>
    <message>
        <source>Qt has no platform %1</source>
        <translation>ليس لدى Qt المنصة %1</translation>
    </message>
    <message>
        <source>Start it from a desktop session, over &apos;ssh -X&apos;, or under a virtual X server: xvfb-run -a %1</source>
        <translation>شغّله من جلسة سطح مكتب أو عبر &apos;ssh -X&apos; أو تحت خادم X افتراضي: xvfb-run -a %1</translation>
    </message>
    <message>
        <source>Start it where that platform has a display, or without QT_QPA_PLATFORM</source>
        <translation>شغّله حيث يكون لتلك المنصة شاشة، أو بدون QT_QPA_PLATFORM</translation>
    </message>
    <message>
        <source>%1: no display could be opened (%2). %3</source>
        <translation>%1: تعذّر فتح أي شاشة (%2). %3</translation>
    </message>
    <message>
        <source>%1: QT_SCALE_FACTOR=%2 cannot be used; give a scale factor from %3 to %4, or unset it.</source>
        <translation>%1: لا يمكن استخدام QT_SCALE_FACTOR=%2؛ حدّد معامل تحجيم من %3 إلى %4 أو ألغِ ضبطه.</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Lines in this box hold at most %1 characters; this would make one of %2. Nothing was changed.</source>
        <translation>يتسع السطر في هذا المربع لـ %1 حرف على الأكثر؛ وهذا سيجعل سطرًا من %2. لم يتغير شيء.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>تجاهل</translation>
    </message>
    <message>
        <source>End program</source>
        <translation>إنهاء البرنامج</translation>
    </message>
    <message>
        <source>End the program?</source>
        <translation>هل تريد إنهاء البرنامج؟</translation>
    </message>
</context>
</TS>
