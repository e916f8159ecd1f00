<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>StartFailure</name>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY n’est pas défini</translation>
    </message>
    <message>
        <source>DISPLAY=%1 does not answer</source>
        <translation>DISPLAY=%1 ne répond pas</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR is not set</source>
        <translation>XDG_RUNTIME_DIR n’est pas défini</translation>
    </message>
    <message>
        <source>XDG_RUNTIME_DIR=%1 is not an absolute path</source>
        <translation>XDG_RUNTIME_DIR=%1 n’est pas un chemin absolu</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY is not set and no compositor answers at wayland-0</source>
        <translation>WAYLAND_DISPLAY n’est pas défini et aucun compositeur ne répond sur wayland-0</translation>
    </message>
    <message>
        <source>WAYLAND_DISPLAY=%1 does not answer</source>
        <translation>WAYLAND_DISPLAY=%1 ne répond pas</translation>
    </message>
    <message>
        <source>the %1 platform could not start</source>
        <translation>la plateforme %1 n’a pas pu démarrer</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>%1: Qt&apos;s %2 platform is not installed; it has %3.</source>
        <translation>%1&#xa0;: la plateforme %2 de Qt n’est pas installée&#xa0;; Qt a&#xa0;: %3.</translation>
    </message>
    <message>
        <source>%1: QT_QPA_PLATFORM=%2 names no platform that Qt has; it has %3.</source>
        <translation>%1&#xa0;: QT_QPA_PLATFORM=%2 ne désigne aucune plateforme de Qt&#xa0;; Qt a&#xa0;: %3.</translation>
    </message>
    <message>
        <source>Qt has no platform %1</source>
        <translation>Qt n’a pas de plateforme %1</translation>
    </message>
    <message>
        <source>Start it from a desktop session, over &apos;ssh -X&apos;, or under a virtual X server: xvfb-run -a %1</source>
        <translation>Lancez-le depuis une session de bureau, par «&#xa0;ssh -X&#xa0;» ou sous un serveur X virtuel&#xa0;: xvfb-run -a %1</translation>
    </message>
    <message>
        <source>Start it where that platform has a display, or without QT_QPA_PLATFORM</source>
        <translation>Lancez-le là où cette plateforme a un affichage, ou sans QT_QPA_PLATFORM</translation>
    </message>
    <message>
        <source>%1: no display could be opened (%2). %3</source>
        <translation>%1&#xa0;: aucun affichage n’a pu être ouvert (%2). %3</translation>
    </message>
    <message>
        <source>%1: QT_SCALE_FACTOR=%2 cannot be used; give a scale factor from %3 to %4, or unset it.</source>
        <translation>%1&#xa0;: QT_SCALE_FACTOR=%2 est inutilisable&#xa0;; donnez un facteur d’échelle de %3 à %4, ou supprimez la variable.</translation>
    </message>
</context>
<context>
    <name>Texts</name>
    <message>
        <source>Lines in this box hold at most %1 characters; this would make one of %2. Nothing was changed.</source>
        <translation>Les lignes de ce champ contiennent au plus %1 caractères&#xa0;; ceci en ferait une de %2. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>End program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>End the program?</source>
        <translation>Quitter le programme&#xa0;?</translation>
    </message>
</context>
</TS>
