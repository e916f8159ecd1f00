<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>StartFailure</name>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>DISPLAY=%1 does not answer</source>
        <translation>DISPLAY=%1 antwortet nicht</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set</source>
        <translation>XDG_RUNTIME_DIR ist nicht gesetzt</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR=%1 is not an absolute path</source>
        <translation>XDG_RUNTIME_DIR=%1 ist kein absoluter Pfad</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set and no compositor answers at wayland-0</source>
        <translation>WAYLAND_DISPLAY ist nicht gesetzt, und unter wayland-0 antwortet kein Compositor</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY=%1 does not answer</source>
        <translation>WAYLAND_DISPLAY=%1 antwortet nicht</translation>
    </message>
    <message>
        <source>the %1 platform could not start</source>
        <translation>die Plattform %1 konnte nicht starten</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>%1: Qt&apos;s %2 platform is not installed; it has %3.</source>
        <translation>%1: Qts Plattform %2 ist nicht installiert; vorhanden: %3.</translation>
    </message>
    <message>
        <source>%1: QT_QPA_PLATFORM=%2 names no platform that Qt has; it has %3.</source>
        <translation>%1: QT_QPA_PLATFORM=%2 nennt keine Plattform, die Qt hat; vorhanden: %3.</translation>
    </message>
    <message>
        <source>Qt has no platform %1</source>
        <translation>Qt hat keine Plattform %1</translation>
    </message>
    <message>
        <source>Start it from a desktop session, over &apos;ssh -X&apos;, or under a virtual X server: xvfb-run -a %1</source>
        <translation>Starten Sie es in einer Desktop-Sitzung, über „ssh -X“ oder unter einem virtuellen X-Server: xvfb-run -a %1</translation>
    </message>
    <message>
        <source>Start it where that platform has a display, or without QT_QPA_PLATFORM</source>
        <translation>Starten Sie es dort, wo diese Plattform eine Anzeige hat, oder ohne QT_QPA_PLATFORM</translation>
    </message>
    <message>
        <source>%1: no display could be opened (%2). %3</source>
        <translation>%1: Es konnte keine Anzeige geöffnet werden (%2). %3</translation>
    </message>
    <message>
        <source>%1: QT_SCALE_FACTOR=%2 cannot be used; give a scale factor from %3 to %4, or unset it.</source>
        <translation>%1: QT_SCALE_FACTOR=%2 ist unbrauchbar; geben Sie einen Skalierungsfaktor von %3 bis %4 an, oder entfernen Sie die Variable.</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Lines in this box hold at most %1 characters; this would make one of %2. Nothing was changed.</source>
        <translation>Zeilen in diesem Feld fassen höchstens %1 Zeichen; dies ergäbe eine mit %2. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>End program</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>End the program?</source>
        <translation>Das Programm beenden?</translation>
    </message>
</context>
</TS>
