<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>StartFailure</name>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY no está definido</translation>
    </message>
    <message>
        <source>DISPLAY=%1 does not answer</source>
        <translation>DISPLAY=%1 no responde</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set</source>
        <translation>XDG_RUNTIME_DIR no está definido</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR=%1 is not an absolute path</source>
        <translation>XDG_RUNTIME_DIR=%1 no es una ruta absoluta</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set and no compositor answers at wayland-0</source>
        <translation>WAYLAND_DISPLAY no está definido y ningún compositor responde en wayland-0</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY=%1 does not answer</source>
        <translation>WAYLAND_DISPLAY=%1 no responde</translation>
    </message>
    <message>
        <source>the %1 platform could not start</source>
        <translation>la plataforma %1 no pudo iniciarse</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>%1: Qt&apos;s %2 platform is not installed; it has %3.</source>
        <translation>%1: la plataforma %2 de Qt no está instalada; tiene: %3.</translation>
    </message>
    <message>
        <source>%1: QT_QPA_PLATFORM=%2 names no platform that Qt has; it has %3.</source>
        <translation>%1: QT_QPA_PLATFORM=%2 no nombra ninguna plataforma de Qt; tiene: %3.</translation>
    </message>
    <message>
        <source>Qt has no platform %1</source>
        <translation>Qt no tiene la plataforma %1</translation>
    </message>
    <message>
        <source>Start it from a desktop session, over &apos;ssh -X&apos;, or under a virtual X server: xvfb-run -a %1</source>
        <translation>Inícielo desde una sesión de escritorio, mediante «ssh -X» o bajo un servidor X virtual: xvfb-run -a %1</translation>
    </message>
    <message>
        <source>Start it where that platform has a display, or without QT_QPA_PLATFORM</source>
        <translation>Inícielo donde esa plataforma tenga una pantalla, o sin QT_QPA_PLATFORM</translation>
    </message>
    <message>
        <source>%1: no display could be opened (%2). %3</source>
        <translation>%1: no se pudo abrir ninguna pantalla (%2). %3</translation>
    </message>
    <message>
        <source>%1: QT_SCALE_FACTOR=%2 cannot be used; give a scale factor from %3 to %4, or unset it.</source>
        <translation>%1: QT_SCALE_FACTOR=%2 no se puede usar; indique un factor de escala de %3 a %4, o elimínelo.</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Lines in this box hold at most %1 characters; this would make one of %2. Nothing was changed.</source>
        <translation>Las líneas de este cuadro admiten como máximo %1 caracteres; esto dejaría una de %2. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>End program</source>
        <translation>Terminar el programa</translation>
    </message>
    <message>
        <source>End the program?</source>
        <translation>¿Terminar el programa?</translation>
    </message>
</context>
</TS>
