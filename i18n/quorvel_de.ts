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
