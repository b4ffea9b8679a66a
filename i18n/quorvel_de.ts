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
    <name>Output</name>
    <message>
        <source>Your WiFi access code: %1</source>
        <translation>Dein WLAN-Zugangscode: %1</translation>
    </message>
    <message>
        <source>Valid for %1 after first use.</source>
        <translation>Gültig für %1 ab der ersten Nutzung.</translation>
    </message>
    <message>
        <source>WiFi network: %1</source>
        <translation>WLAN-Netzwerk: %1</translation>
    </message>
    <message>
        <source>Password: %1</source>
        <translation>Passwort: %1</translation>
    </message>
    <message>
        <source>Your WiFi voucher</source>
        <translation>Dein WLAN-Gutschein</translation>
    </message>
    <message>
        <source>WiFi access</source>
        <translation>WLAN-Zugang</translation>
    </message>
    <message>
        <source>Valid for %1</source>
        <translation>Gültig für %1</translation>
    </message>
    <message>
        <source>Join the WiFi</source>
        <translation>Ins WLAN einsteigen</translation>
    </message>
    <message>
        <source>Scan to connect</source>
        <translation>Zum Verbinden scannen</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 Stunden</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 Min.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>&lt;1m left</source>
        <translation>&lt;1 Min. übrig</translation>
    </message>
    <message>
        <source>%1d left</source>
        <translation>%1 T. übrig</translation>
    </message>
    <message>
        <source>%1m left</source>
        <translation>%1 Min. übrig</translation>
    </message>
    <message>
        <source>%1h left</source>
        <translation>%1 Std. übrig</translation>
    </message>
    <message>
        <source>%1 used</source>
        <translation>%1 genutzt</translation>
    </message>
    <message>
        <source>%1 / %2 used</source>
        <translation>%1 / %2 genutzt</translation>
    </message>
    <message>
        <source>%1 guests</source>
        <translation>%1 Gäste</translation>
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
