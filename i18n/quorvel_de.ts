<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AppError</name>
    <message>
        <source>Cannot reach the controller: %1</source>
        <translation>Controller nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>Authentication failed — check the API key</source>
        <translation>Anmeldung fehlgeschlagen — prüfe den API-Key</translation>
    </message>
    <message>
        <source>Request failed (HTTP %1)</source>
        <translation>Anfrage fehlgeschlagen (HTTP %1)</translation>
    </message>
    <message>
        <source>Controller login failed — check the username/password</source>
        <translation>Controller-Login fehlgeschlagen — prüfe Benutzername/Passwort</translation>
    </message>
    <message>
        <source>Controller login succeeded but no session cookie was returned</source>
        <translation>Controller-Login war erfolgreich, es kam aber kein Sitzungs-Cookie zurück</translation>
    </message>
    <message>
        <source>No classic sites available for this controller</source>
        <translation>Keine klassischen Standorte für diesen Controller verfügbar</translation>
    </message>
    <message>
        <source>No WiFi list endpoint on this controller (tried: %1)</source>
        <translation>Kein WLAN-Listen-Endpunkt auf diesem Controller (versucht: %1)</translation>
    </message>
    <message>
        <source>%1 presented a certificate it was not trusted with.</source>
        <translation>%1 hat ein Zertifikat vorgezeigt, dem nicht vertraut wurde.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Add controller</source>
        <translation>Controller hinzufügen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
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
    <name>ProfileShare</name>
    <message>
        <source>This is not a valid profile link.</source>
        <translation>Das ist kein gültiger Profil-Link.</translation>
    </message>
    <message>
        <source>This code was made by a newer version of the app. Update to add it.</source>
        <translation>Dieser Code stammt aus einer neueren Version der App. Aktualisiere sie, um ihn hinzuzufügen.</translation>
    </message>
    <message>
        <source>This code is missing something and cannot be added.</source>
        <translation>Diesem Code fehlt etwas, er lässt sich nicht hinzufügen.</translation>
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
