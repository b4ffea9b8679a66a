<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Main</name>
    <message>
        <source>Quorvel</source>
        <translation>Quorvel</translation>
    </message>
</context>
<context>
    <name>Presets</name>
    <message>
        <source>1-hour guest</source>
        <translation>1-Stunden-Gast</translation>
    </message>
    <message>
        <source>Day pass</source>
        <translation>Tagespass</translation>
    </message>
    <message>
        <source>Week pass</source>
        <translation>Wochenpass</translation>
    </message>
    <message>
        <source>Conference · 5</source>
        <translation>Konferenz · 5</translation>
    </message>
</context>
<context>
    <name>Tray</name>
    <message>
        <source>Quorvel</source>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>Show/Hide window</source>
        <translation>Fenster ein-/ausblenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
</TS>
