<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AboutCard</name>
    <message>
        <source>Version %1 (build %2)</source>
        <translation>Version %1 (Build %2)</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Open-source licences</source>
        <translation>Open-Source-Lizenzen</translation>
    </message>
    <message>
        <source>Quorvel is free software, licensed under the GNU General Public License version 3 or later.</source>
        <translation>Quorvel ist freie Software, lizenziert unter der GNU General Public License Version 3 oder später.</translation>
    </message>
    <message>
        <source>Quorvel is built with these libraries. Tap one to read its licence.</source>
        <translation>Quorvel ist mit diesen Bibliotheken gebaut. Tippe auf eine, um ihre Lizenz zu lesen.</translation>
    </message>
</context>
<context>
    <name>AddControllerScreen</name>
    <message>
        <source>Add controller</source>
        <translation>Controller hinzufügen</translation>
    </message>
    <message>
        <source>Profile name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source>Controller name</source>
        <translation>Controllername</translation>
    </message>
    <message>
        <source>Proxy token</source>
        <translation>Proxy-Token</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>API-Key</translation>
    </message>
    <message>
        <source>Set up profile</source>
        <translation>Profil einrichten</translation>
    </message>
    <message>
        <source>A profile groups your controllers, for example for an office or hotel. Next, connect its first controller.</source>
        <translation>Ein Profil fasst deine Controller zusammen, zum Beispiel für ein Büro oder ein Hotel. Im nächsten Schritt verbindest du den ersten Controller.</translation>
    </message>
    <message>
        <source>Add controller to “%1”</source>
        <translation>Controller zu „%1“ hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Continue to controller</source>
        <translation>Weiter zum Controller</translation>
    </message>
    <message>
        <source>Checking connection…</source>
        <translation>Verbindung wird geprüft …</translation>
    </message>
    <message>
        <source>Create profile and connect</source>
        <translation>Profil erstellen und verbinden</translation>
    </message>
    <message>
        <source>Add controller and connect</source>
        <translation>Controller hinzufügen und verbinden</translation>
    </message>
    <message>
        <source>Please complete the required information:</source>
        <translation>Bitte ergänze die Pflichtangaben:</translation>
    </message>
    <message>
        <source>Step 1 of 2 · Name profile</source>
        <translation>Schritt 1 von 2 · Profil benennen</translation>
    </message>
    <message>
        <source>Step 2 of 2 · Connect first controller</source>
        <translation>Schritt 2 von 2 · Ersten Controller verbinden</translation>
    </message>
    <message>
        <source>e.g. Müller GmbH</source>
        <translation>z. B. Müller GmbH</translation>
    </message>
    <message>
        <source>e.g. Reception or Main building</source>
        <translation>z. B. Rezeption oder Hauptgebäude</translation>
    </message>
    <message>
        <source>Connection type</source>
        <translation>Verbindungsart</translation>
    </message>
    <message>
        <source>Enter your proxy’s address and the token it issued. The proxy keeps your UniFi API key; this app never sees it.</source>
        <translation>Gib die Adresse deines Proxys und das Token ein, das er ausgestellt hat. Der Proxy behält deinen UniFi-API-Key; diese App sieht ihn nie.</translation>
    </message>
    <message>
        <source>Find your controller on the local network or enter its address manually.</source>
        <translation>Suche im lokalen Netzwerk nach deinem Controller oder gib seine Adresse manuell ein.</translation>
    </message>
    <message>
        <source>Scanning…</source>
        <translation>Suche…</translation>
    </message>
    <message>
        <source>Scan network</source>
        <translation>Netzwerk scannen</translation>
    </message>
    <message>
        <source>Pick from scan instead</source>
        <translation>Stattdessen aus dem Scan wählen</translation>
    </message>
    <message>
        <source>Enter IP manually</source>
        <translation>IP manuell eingeben</translation>
    </message>
    <message>
        <source>No controllers found. Make sure this device is on the same network as your controller, or enter its IP manually.</source>
        <translation>Keine Controller gefunden. Stell sicher, dass dieses Gerät im selben Netzwerk wie dein Controller ist, oder gib die IP manuell ein.</translation>
    </message>
    <message>
        <source>Proxy address</source>
        <translation>Proxy-Adresse</translation>
    </message>
    <message>
        <source>Controller address</source>
        <translation>Controller-Adresse</translation>
    </message>
    <message>
        <source>Paste the token the proxy issued</source>
        <translation>Füge das vom Proxy ausgestellte Token ein</translation>
    </message>
    <message>
        <source>Paste the controller API key</source>
        <translation>Füge den API-Key des Controllers ein</translation>
    </message>
    <message>
        <source>Demo: the simulated controller’s API key is</source>
        <translation>Demo: Der API-Key des simulierten Controllers lautet</translation>
    </message>
    <message>
        <source>Use demo key</source>
        <translation>Demo-Key verwenden</translation>
    </message>
    <message>
        <source>Use your controller’s API key. Your administrator username and password are not needed here.</source>
        <translation>Verwende den API-Key deines Controllers. Deinen Administrator-Benutzernamen und dein Passwort brauchst du hier nicht.</translation>
    </message>
    <message>
        <source>After verification, the profile, controller and API key are stored securely on this device.</source>
        <translation>Nach erfolgreicher Prüfung werden Profil, Controller und API-Key sicher auf diesem Gerät gespeichert.</translation>
    </message>
    <message>
        <source>Plain HTTP: the key travels unencrypted. Use it only on a network you trust.</source>
        <translation>Unverschlüsseltes HTTP: Der Schlüssel wird im Klartext übertragen. Nutze es nur in einem Netzwerk, dem du vertraust.</translation>
    </message>
    <message>
        <source>Plain HTTP: the password travels unencrypted. Use it only on a network you trust.</source>
        <translation>Unverschlüsseltes HTTP: Das Passwort wird im Klartext übertragen. Nutze es nur in einem Netzwerk, dem du vertraust.</translation>
    </message>
    <message>
        <source>Sign in with</source>
        <translation>Anmelden mit</translation>
    </message>
    <message>
        <source>Administrator account</source>
        <translation>Administratorkonto</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>The administrator’s user name</source>
        <translation>Benutzername des Administrators</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>The administrator’s password</source>
        <translation>Passwort des Administrators</translation>
    </message>
    <message>
        <source>For a controller without the Integration API, for example a self-hosted one. The app signs in with this account to create and revoke vouchers.</source>
        <translation>Für einen Controller ohne Integration API, zum Beispiel einen selbst gehosteten. Die App meldet sich mit diesem Konto an, um Gutscheine zu erstellen und zu sperren.</translation>
    </message>
    <message>
        <source>Testing connection…</source>
        <translation>Verbindung wird getestet …</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Connection works</source>
        <translation>Verbindung klappt</translation>
    </message>
    <message>
        <source>1 site</source>
        <translation>1 Standort</translation>
    </message>
    <message>
        <source>%1 sites</source>
        <translation>%1 Standorte</translation>
    </message>
    <message>
        <source>After verification, the profile, controller and administrator login are stored securely on this device.</source>
        <translation>Nach erfolgreicher Prüfung werden Profil, Controller und Administrator-Anmeldung sicher auf diesem Gerät gespeichert.</translation>
    </message>
</context>
<context>
    <name>AddWifiNetworkDialog</name>
    <message>
        <source>Add network</source>
        <translation>Netzwerk hinzufügen</translation>
    </message>
    <message>
        <source>Save an existing WiFi network locally for sharing. This does not create a network on the controller.</source>
        <translation>Vorhandenes WLAN lokal für die Weitergabe hinterlegen. Dies erstellt kein Netzwerk am Controller.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Network name (SSID)</source>
        <translation>Netzwerkname (SSID)</translation>
    </message>
</context>
<context>
    <name>AppContent</name>
    <message>
        <source>Controller removed</source>
        <translation>Controller entfernt</translation>
    </message>
    <message>
        <source>Profile removed</source>
        <translation>Profil entfernt</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Already saved</source>
        <translation>Bereits gespeichert</translation>
    </message>
    <message>
        <source>“%1” is on this device already.</source>
        <translation>„%1“ ist schon auf diesem Gerät.</translation>
    </message>
</context>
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
    <message>
        <source>No classic site matches the site “%1” on this controller</source>
        <translation>Kein klassischer Standort passt auf diesem Controller zum Standort „%1“</translation>
    </message>
</context>
<context>
    <name>BiometricGate</name>
    <message>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>Your controllers and vouchers are hidden until you unlock.</source>
        <translation>Deine Controller und Gutscheine bleiben verborgen, bis du entsperrst.</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
</context>
<context>
    <name>BiometricGateModel</name>
    <message>
        <source>Unlock your controllers and vouchers</source>
        <translation>Entsperre deine Controller und Gutscheine</translation>
    </message>
</context>
<context>
    <name>BrandHeader</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>by %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Profiles and controllers</source>
        <translation>Profile und Controller</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>BrandHeaderModel</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>CertificateWarning</name>
    <message>
        <source>This controller changed its certificate</source>
        <translation>Dieser Controller hat sein Zertifikat gewechselt</translation>
    </message>
    <message>
        <source> is not presenting the certificate it was trusted with. That happens when a console is reinstalled or replaced — but it is also what it looks like when something on the network is pretending to be it.</source>
        <translation> zeigt nicht mehr das Zertifikat, dem vertraut wurde. Das passiert, wenn eine Konsole neu installiert oder ersetzt wird — genauso sieht es aber aus, wenn sich etwas im Netzwerk als sie ausgibt.</translation>
    </message>
    <message>
        <source>If you did not just reinstall this controller, do not continue: your API key would be sent to whatever answered.</source>
        <translation>Wenn du diesen Controller nicht gerade neu installiert hast, brich hier ab: Dein API-Key ginge sonst an das, was geantwortet hat.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Trust anyway</source>
        <translation>Trotzdem vertrauen</translation>
    </message>
    <message>
        <source>Trusted</source>
        <translation>Vertraut</translation>
    </message>
    <message>
        <source>Presented now</source>
        <translation>Jetzt vorgezeigt</translation>
    </message>
</context>
<context>
    <name>ChooseSite</name>
    <message>
        <source>Choose a site</source>
        <translation>Standort wählen</translation>
    </message>
    <message>
        <source>This controller has several sites. Choose the one whose vouchers and WiFi networks you want to see.</source>
        <translation>Dieser Controller hat mehrere Standorte. Wähle den, dessen Gutscheine und WLAN-Netze du sehen möchtest.</translation>
    </message>
    <message>
        <source>Use “%1”</source>
        <translation>„%1“ verwenden</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>ConnectLandingScreen</name>
    <message>
        <source>Your profiles</source>
        <translation>Deine Profile</translation>
    </message>
    <message>
        <source>Choose a profile to connect. Each profile can contain multiple controllers.</source>
        <translation>Wähle ein Profil zum Verbinden. Jedes Profil kann mehrere Controller enthalten.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbinde…</translation>
    </message>
    <message>
        <source>Set up profile</source>
        <translation>Profil einrichten</translation>
    </message>
    <message>
        <source>Add controller to “%1”</source>
        <translation>Controller zu „%1“ hinzufügen</translation>
    </message>
</context>
<context>
    <name>ConnectionNotice</name>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
</context>
<context>
    <name>ConsoleSwitcherChip</name>
    <message>
        <source>by %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Profiles and controllers</source>
        <translation>Profile und Controller</translation>
    </message>
</context>
<context>
    <name>ConsoleSwitcherSheet</name>
    <message>
        <source>Profiles and controllers</source>
        <translation>Profile und Controller</translation>
    </message>
    <message>
        <source>Set up profile</source>
        <translation>Profil einrichten</translation>
    </message>
    <message>
        <source>No profiles yet.</source>
        <translation>Noch keine Profile.</translation>
    </message>
    <message>
        <source>Add controller</source>
        <translation>Controller hinzufügen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Profil importieren</translation>
    </message>
</context>
<context>
    <name>ControllerTile</name>
    <message>
        <source>Remove controller</source>
        <translation>Controller entfernen</translation>
    </message>
</context>
<context>
    <name>ControllersTab</name>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>%1 · token “%2”</source>
        <translation>%1 · Token „%2“</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Profiles and controllers</source>
        <translation>Profile und Controller</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>No controllers in this profile yet</source>
        <translation>Noch keine Controller in diesem Profil</translation>
    </message>
    <message>
        <source>Add controller</source>
        <translation>Controller hinzufügen</translation>
    </message>
    <message>
        <source>Set up profile</source>
        <translation>Profil einrichten</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Profil importieren</translation>
    </message>
    <message>
        <source>Not reachable</source>
        <translation>Nicht erreichbar</translation>
    </message>
    <message>
        <source>Disconnect and remove</source>
        <translation>Trennen und entfernen</translation>
    </message>
    <message>
        <source>Remove profile</source>
        <translation>Profil entfernen</translation>
    </message>
</context>
<context>
    <name>CreateAndPrint</name>
    <message>
        <source>No printer is set up on this computer</source>
        <translation>Auf diesem Computer ist kein Drucker eingerichtet</translation>
    </message>
    <message>
        <source>The voucher was created, but printing failed. Print it from the voucher list.</source>
        <translation>Der Voucher wurde erstellt, aber das Drucken ist fehlgeschlagen. Drucke ihn aus der Voucher-Liste.</translation>
    </message>
</context>
<context>
    <name>CreateForm</name>
    <message>
        <source>Numbers only.</source>
        <translation>Nur Zahlen.</translation>
    </message>
    <message>
        <source>Must be between %1 and %2 %3.</source>
        <translation>Muss zwischen %1 und %2 %3 liegen.</translation>
    </message>
    <message>
        <source>Voucher created</source>
        <translation>Gutschein erstellt</translation>
    </message>
    <message>
        <source>%1 vouchers created</source>
        <translation>%1 Gutscheine erstellt</translation>
    </message>
    <message>
        <source>Valid for %1</source>
        <translation>Gültig für %1</translation>
    </message>
</context>
<context>
    <name>CreateTab</name>
    <message>
        <source>Create voucher</source>
        <translation>Gutschein erstellen</translation>
    </message>
    <message>
        <source>Set the validity and limits, then create.</source>
        <translation>Gültigkeit und Limits festlegen, dann erstellen.</translation>
    </message>
    <message>
        <source>Quick create</source>
        <translation>Schnell erstellen</translation>
    </message>
    <message>
        <source>Name (optional)</source>
        <translation>Name (optional)</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Select site</source>
        <translation>Standort wählen</translation>
    </message>
    <message>
        <source>Validity</source>
        <translation>Gültigkeit</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Save as preset</source>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Number of vouchers</source>
        <translation>Anzahl Gutscheine</translation>
    </message>
    <message>
        <source>Guests allowed per voucher</source>
        <translation>Erlaubte Gäste pro Gutschein</translation>
    </message>
    <message>
        <source>Limits (optional)</source>
        <translation>Limits (optional)</translation>
    </message>
    <message>
        <source>Data per voucher (MB)</source>
        <translation>Daten pro Gutschein (MB)</translation>
    </message>
    <message>
        <source>Download (kbit/s)</source>
        <translation>Download (kbit/s)</translation>
    </message>
    <message>
        <source>Upload (kbit/s)</source>
        <translation>Upload (kbit/s)</translation>
    </message>
    <message>
        <source>Creating…</source>
        <translation>Erstelle…</translation>
    </message>
    <message>
        <source>This proxy token can read vouchers but not create them. Give it the vouchers:create scope to enable this.</source>
        <translation>Dieses Proxy-Token darf Gutscheine lesen, aber nicht anlegen. Gib ihm den Scope vouchers:create, um das freizuschalten.</translation>
    </message>
    <message>
        <source>Share the code with your guest.</source>
        <translation>Teile den Code mit deinem Gast.</translation>
    </message>
    <message>
        <source>QR code of the voucher</source>
        <translation>QR-Code des Gutscheins</translation>
    </message>
    <message>
        <source>Share code</source>
        <translation>Code teilen</translation>
    </message>
    <message>
        <source>Copy code</source>
        <translation>Code kopieren</translation>
    </message>
    <message>
        <source>Print &amp; export</source>
        <translation>Drucken &amp; exportieren</translation>
    </message>
    <message>
        <source>More vouchers</source>
        <translation>Weitere Gutscheine</translation>
    </message>
    <message>
        <source>Create another</source>
        <translation>Weiteren erstellen</translation>
    </message>
    <message>
        <source>Code copied</source>
        <translation>Code kopiert</translation>
    </message>
    <message>
        <source>Share the codes with your guests.</source>
        <translation>Teile die Codes mit deinen Gästen.</translation>
    </message>
</context>
<context>
    <name>DemoBadge</name>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
</context>
<context>
    <name>DesktopShell</name>
    <message>
        <source>Set up profile</source>
        <translation>Profil einrichten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Profiles and controllers</source>
        <translation>Profile und Controller</translation>
    </message>
    <message>
        <source>Controllers</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Add controller</source>
        <translation>Controller hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>EditorScaffold</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>EmptyState</name>
    <message>
        <source>Your first profile</source>
        <translation>Dein erstes Profil</translation>
    </message>
    <message>
        <source>Set up a profile with your first controller.
You can add more controllers afterwards.</source>
        <translation>Richte ein Profil mit deinem ersten Controller ein.
Danach kannst du weitere Controller hinzufügen.</translation>
    </message>
    <message>
        <source>Set up profile</source>
        <translation>Profil einrichten</translation>
    </message>
</context>
<context>
    <name>ErrorAlert</name>
    <message>
        <source>Something went wrong</source>
        <translation>Da ist etwas schiefgelaufen</translation>
    </message>
</context>
<context>
    <name>FingerprintRow</name>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Fingerprint copied</source>
        <translation>Fingerabdruck kopiert</translation>
    </message>
</context>
<context>
    <name>HiddenWifiSheet</name>
    <message>
        <source>Hidden WiFi networks</source>
        <translation>Ausgeblendete WLANs</translation>
    </message>
    <message>
        <source>These networks are hidden and their credentials are excluded when sharing profiles. You can show them again here.</source>
        <translation>Diese WLANs werden nicht angezeigt und ihre Zugangsdaten nicht mit Profilen geteilt. Du kannst sie hier wieder einblenden.</translation>
    </message>
    <message>
        <source>Show again</source>
        <translation>Wieder einblenden</translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <source>The keystore refused the write. The change works for now, but it will be gone the next time you open the app.</source>
        <translation>Der Schlüsselbund hat den Schreibvorgang abgelehnt. Die Änderung gilt für jetzt, ist beim nächsten Start der App aber wieder weg.</translation>
    </message>
</context>
<context>
    <name>LabelLayoutEditor</name>
    <message>
        <source>Custom heading</source>
        <translation>Eigener Kopftext</translation>
    </message>
    <message>
        <source>Custom footer</source>
        <translation>Eigener Fußtext</translation>
    </message>
    <message>
        <source>Text size (scale)</source>
        <translation>Schriftgröße (Faktor)</translation>
    </message>
    <message>
        <source>QR size (scale)</source>
        <translation>QR-Größe (Faktor)</translation>
    </message>
    <message>
        <source>Margin (mm)</source>
        <translation>Rand (mm)</translation>
    </message>
    <message>
        <source>QR position</source>
        <translation>QR-Position</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Center text</source>
        <translation>Text zentrieren</translation>
    </message>
    <message>
        <source>Show WiFi QR code</source>
        <translation>WLAN-QR-Code anzeigen</translation>
    </message>
    <message>
        <source>Show WiFi name</source>
        <translation>WLAN-Name anzeigen</translation>
    </message>
    <message>
        <source>Show voucher name</source>
        <translation>Voucher-Name anzeigen</translation>
    </message>
    <message>
        <source>Show validity</source>
        <translation>Gültigkeit anzeigen</translation>
    </message>
    <message>
        <source>The voucher code stays visible. Text shrinks to fit when needed. Check QR readability on a test print.</source>
        <translation>Der Voucher-Code bleibt sichtbar. Text wird bei Platzmangel verkleinert. QR-Lesbarkeit am Testausdruck prüfen.</translation>
    </message>
    <message>
        <source>Reset layout</source>
        <translation>Gestaltung zurücksetzen</translation>
    </message>
    <message>
        <source>Load template</source>
        <translation>Vorlage laden</translation>
    </message>
    <message>
        <source>Template name</source>
        <translation>Vorlagenname</translation>
    </message>
    <message>
        <source>Saves size and layout on this device. The same name replaces the template.</source>
        <translation>Speichert Format und Gestaltung auf diesem Gerät. Gleicher Name ersetzt die Vorlage.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Delete template</source>
        <translation>Vorlage löschen</translation>
    </message>
    <message>
        <source>Could not load or save templates.</source>
        <translation>Vorlagen konnten nicht geladen oder gespeichert werden.</translation>
    </message>
    <message>
        <source>Retry loading</source>
        <translation>Erneut laden</translation>
    </message>
    <message>
        <source>Delete template?</source>
        <translation>Vorlage löschen?</translation>
    </message>
    <message>
        <source>The template “%1” is deleted from this device.</source>
        <translation>Die Vorlage „%1“ wird von diesem Gerät gelöscht.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Template “%1” deleted</source>
        <translation>Vorlage „%1“ gelöscht</translation>
    </message>
</context>
<context>
    <name>ModeSwitch</name>
    <message>
        <source>Controller</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>Via proxy</source>
        <translation>Über Proxy</translation>
    </message>
</context>
<context>
    <name>Navigation</name>
    <message>
        <source>Create</source>
        <translation>Erstellen</translation>
    </message>
    <message>
        <source>Vouchers</source>
        <translation>Gutscheine</translation>
    </message>
    <message>
        <source>WiFi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Add controller</source>
        <translation>Controller hinzufügen</translation>
    </message>
    <message>
        <source>Profiles and controllers</source>
        <translation>Profile und Controller</translation>
    </message>
</context>
<context>
    <name>NoPrinterDialog</name>
    <message>
        <source>No printer</source>
        <translation>Kein Drucker</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save PDF instead</source>
        <translation>Stattdessen PDF speichern</translation>
    </message>
    <message>
        <source>Add a printer in the system settings, or save the PDF and print it elsewhere.</source>
        <translation>Richte einen Drucker in den Systemeinstellungen ein oder speichere das PDF und drucke es woanders.</translation>
    </message>
</context>
<context>
    <name>OnboardingScreen</name>
    <message>
        <source>Guest WiFi in seconds</source>
        <translation>Gäste-WLAN in Sekunden</translation>
    </message>
    <message>
        <source>Create vouchers for your guest WiFi and hand them out as a code, a QR or a printed card — without touching the controller UI.</source>
        <translation>Erstelle Gutscheine für dein Gäste-WLAN und gib sie als Code, QR oder gedruckte Karte weiter — ohne die Controller-Oberfläche zu öffnen.</translation>
    </message>
    <message>
        <source>Why a UniFi controller?</source>
        <translation>Wozu ein UniFi-Controller?</translation>
    </message>
    <message>
        <source>Vouchers are a feature of the UniFi guest hotspot: your controller creates them, enforces their limits and disconnects expired guests. This app is a remote control for that — an independent app that talks directly to your controller through the official UniFi Network API. No cloud, no accounts, nothing in between.</source>
        <translation>Gutscheine sind eine Funktion des UniFi-Gäste-Hotspots: Dein Controller erstellt sie, setzt ihre Limits durch und trennt abgelaufene Gäste. Diese App ist die Fernbedienung dafür — eine unabhängige App, die über die offizielle UniFi-Network-API direkt mit deinem Controller spricht. Keine Cloud, keine Konten, nichts dazwischen.</translation>
    </message>
    <message>
        <source>Connect with an API key</source>
        <translation>Mit einem API-Key verbinden</translation>
    </message>
    <message>
        <source>The app signs in to your controller with an API key you create yourself — it takes a minute:</source>
        <translation>Die App meldet sich mit einem API-Key an deinem Controller an, den du selbst anlegst — das dauert eine Minute:</translation>
    </message>
    <message>
        <source>In your UniFi console, open Settings → Control Plane → Integrations</source>
        <translation>Öffne in deiner UniFi-Konsole Einstellungen → Control Plane → Integrationen</translation>
    </message>
    <message>
        <source>Create an API key and copy it</source>
        <translation>Erstelle einen API-Key und kopiere ihn</translation>
    </message>
    <message>
        <source>Scan your network in the app (or type the IP) and paste the key</source>
        <translation>Scanne in der App dein Netzwerk (oder tippe die IP ein) und füge den Key ein</translation>
    </message>
    <message>
        <source>Share, track, revoke</source>
        <translation>Teilen, verfolgen, sperren</translation>
    </message>
    <message>
        <source>Send vouchers by message, let guests join by scanning a WiFi QR, watch usage live and revoke access anytime. Your API key stays encrypted in your device keychain.</source>
        <translation>Verschicke Gutscheine per Nachricht, lass Gäste per WLAN-QR beitreten, sieh die Nutzung live und sperre den Zugang jederzeit. Dein API-Key bleibt verschlüsselt im Schlüsselbund deines Geräts.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Los geht&apos;s</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Watch it in action</source>
        <translation>Im Einsatz ansehen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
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
    <message>
        <source>WiFi: %1</source>
        <translation>WLAN: %1</translation>
    </message>
    <message>
        <source>Network: %1</source>
        <translation>Netzwerk: %1</translation>
    </message>
</context>
<context>
    <name>PasteProfileDialog</name>
    <message>
        <source>Paste profile link</source>
        <translation>Profil-Link einfügen</translation>
    </message>
    <message>
        <source>Import profile</source>
        <translation>Profil importieren</translation>
    </message>
</context>
<context>
    <name>PresetEditor</name>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Give the preset a name.</source>
        <translation>Gib der Vorlage einen Namen.</translation>
    </message>
    <message>
        <source>Enter a validity greater than zero.</source>
        <translation>Gib eine Gültigkeit größer als null ein.</translation>
    </message>
    <message>
        <source>Longer than a voucher can be valid.</source>
        <translation>Länger, als ein Gutschein gültig sein kann.</translation>
    </message>
    <message>
        <source>Guests and count must be at least one.</source>
        <translation>Gäste und Anzahl müssen mindestens eins sein.</translation>
    </message>
    <message>
        <source>There is already a preset called “%1”.</source>
        <translation>Es gibt schon eine Vorlage namens „%1“.</translation>
    </message>
    <message>
        <source>Remove one first — 6 is the limit.</source>
        <translation>Entferne zuerst eine — 6 ist das Maximum.</translation>
    </message>
    <message>
        <source>Enter a number greater than zero.</source>
        <translation>Gib eine Zahl größer als null ein.</translation>
    </message>
    <message>
        <source>%1 is already there.</source>
        <translation>%1 ist schon dabei.</translation>
    </message>
    <message>
        <source>Remove one first — 8 is the limit.</source>
        <translation>Entferne zuerst eine — 8 ist das Maximum.</translation>
    </message>
</context>
<context>
    <name>PresetEditorRow</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Print after creating</source>
        <translation>Nach dem Erstellen drucken</translation>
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
    <name>Pressable</name>
    <message>
        <source>Unavailable</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Destructive action</source>
        <translation>Unwiderrufliche Aktion</translation>
    </message>
</context>
<context>
    <name>PrintPreviewPane</name>
    <message>
        <source>Print preview</source>
        <translation>Druckvorschau</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Preparing preview …</source>
        <translation>Vorschau wird vorbereitet …</translation>
    </message>
    <message>
        <source>Could not load the print preview.</source>
        <translation>Die Druckvorschau konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>PrintProgressStrip</name>
    <message>
        <source>Step %1 of %2</source>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>PrintWizard</name>
    <message>
        <source>Print &amp; export</source>
        <translation>Drucken &amp; exportieren</translation>
    </message>
    <message>
        <source>Preparing …</source>
        <translation>Wird vorbereitet …</translation>
    </message>
    <message>
        <source>Print A4 sheet</source>
        <translation>A4-Bogen drucken</translation>
    </message>
    <message>
        <source>Print test label</source>
        <translation>Testetikett drucken</translation>
    </message>
    <message>
        <source>Print label</source>
        <translation>Etikett drucken</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Set up label</source>
        <translation>Etikett einrichten</translation>
    </message>
    <message>
        <source>Preview &amp; output</source>
        <translation>Vorschau &amp; Ausgabe</translation>
    </message>
    <message>
        <source>How would you like to output your vouchers?</source>
        <translation>Wie möchtest du deine Voucher ausgeben?</translation>
    </message>
    <message>
        <source>Choose the WiFi network and paper size. Adjust the layout if needed.</source>
        <translation>Wähle das WLAN und die Papiergröße. Das Layout kannst du bei Bedarf anpassen.</translation>
    </message>
    <message>
        <source>Check the preview. When you print, choose your printer in the system dialog.</source>
        <translation>Prüfe die Vorschau. Beim Drucken wählst du anschließend deinen Drucker im Systemdialog.</translation>
    </message>
    <message>
        <source>A4 sheet</source>
        <translation>A4-Bogen</translation>
    </message>
    <message>
        <source>Multiple vouchers on one sheet. Print or share as a PDF.</source>
        <translation>Mehrere Voucher auf einem Blatt. Drucken oder als PDF teilen.</translation>
    </message>
    <message>
        <source>Individual labels</source>
        <translation>Einzelne Etiketten</translation>
    </message>
    <message>
        <source>One voucher per label, with an optional WiFi QR code.</source>
        <translation>Ein Voucher pro Etikett, mit optionalem WLAN-QR-Code.</translation>
    </message>
    <message>
        <source>%1 vouchers selected</source>
        <translation>%1 Voucher ausgewählt</translation>
    </message>
    <message>
        <source>Test label</source>
        <translation>Testetikett</translation>
    </message>
    <message>
        <source>Sample data – not a valid voucher.</source>
        <translation>Beispieldaten – kein gültiger Voucher.</translation>
    </message>
    <message>
        <source>Guest WiFi from controller</source>
        <translation>Gäste-WLAN vom Controller</translation>
    </message>
    <message>
        <source>WiFi name (SSID)</source>
        <translation>WLAN-Name (SSID)</translation>
    </message>
    <message>
        <source>Open WiFi (no password)</source>
        <translation>Offenes WLAN (ohne Passwort)</translation>
    </message>
    <message>
        <source>WiFi password</source>
        <translation>WLAN-Passwort</translation>
    </message>
    <message>
        <source>Enter the WiFi name and password, or select open WiFi.</source>
        <translation>WLAN-Namen und Passwort eingeben oder offenes WLAN wählen.</translation>
    </message>
    <message>
        <source>Initial label size — adjust paper in the print dialog</source>
        <translation>Startgröße — Papier im Druckdialog anpassen</translation>
    </message>
    <message>
        <source>Width (mm)</source>
        <translation>Breite (mm)</translation>
    </message>
    <message>
        <source>Height (mm)</source>
        <translation>Höhe (mm)</translation>
    </message>
    <message>
        <source>Enter a width of 30–150 mm and a height of 20–100 mm.</source>
        <translation>Breite 30–150 mm und Höhe 20–100 mm eingeben.</translation>
    </message>
    <message>
        <source>Edit label layout</source>
        <translation>Etikettenlayout bearbeiten</translation>
    </message>
    <message>
        <source>Select at least one voucher to preview.</source>
        <translation>Für die Vorschau mindestens einen Voucher auswählen.</translation>
    </message>
    <message>
        <source>Save / share A4 PDF</source>
        <translation>A4-PDF speichern / teilen</translation>
    </message>
    <message>
        <source>Check printers</source>
        <translation>Drucker prüfen</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <source>Label preview</source>
        <translation>Etikettenvorschau</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>PDF speichern</translation>
    </message>
</context>
<context>
    <name>PrintWizardModel</name>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>Preview &amp; output</source>
        <translation>Vorschau &amp; Ausgabe</translation>
    </message>
    <message>
        <source>%1 vouchers selected</source>
        <translation>%1 Voucher ausgewählt</translation>
    </message>
    <message>
        <source>Test label</source>
        <translation>Testetikett</translation>
    </message>
    <message>
        <source>Printing failed. Check the printer or save the A4 sheet as a PDF.</source>
        <translation>Drucken fehlgeschlagen. Bitte den Drucker prüfen oder den A4-Bogen als PDF speichern.</translation>
    </message>
    <message>
        <source>Could not check the system printers.</source>
        <translation>Die Systemdrucker konnten nicht geprüft werden.</translation>
    </message>
    <message>
        <source>The password of this network is not known here. Type it in, or add it on the WiFi tab.</source>
        <translation>Das Passwort dieses WLANs ist hier nicht bekannt. Gib es ein oder hinterlege es im WLAN-Reiter.</translation>
    </message>
    <message>
        <source>No printer is set up on this computer</source>
        <translation>Auf diesem Computer ist kein Drucker eingerichtet</translation>
    </message>
</context>
<context>
    <name>PrintersDialog</name>
    <message>
        <source>Available printers</source>
        <translation>Verfügbare Drucker</translation>
    </message>
    <message>
        <source>No system printer found. Add the DYMO in your device&apos;s printer settings, then try again.</source>
        <translation>Kein Systemdrucker gefunden. Füge den DYMO in den Druckereinstellungen hinzu und versuche es erneut.</translation>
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
    <name>ProfileShareSheet</name>
    <message>
        <source>Share profile</source>
        <translation>Profil teilen</translation>
    </message>
    <message>
        <source>Open Quorvel on the other device and scan this code.</source>
        <translation>Öffne Quorvel auf dem anderen Gerät und scanne diesen Code.</translation>
    </message>
    <message>
        <source>Credentials could not be loaded safely. Please try sharing again.</source>
        <translation>Zugangsdaten konnten nicht sicher geladen werden. Bitte versuche das Teilen erneut.</translation>
    </message>
    <message>
        <source>Preparing the code…</source>
        <translation>Code wird vorbereitet …</translation>
    </message>
    <message>
        <source>This code contains the API keys of every controller in the profile. Anyone who sees it can manage their vouchers. Administrator passwords are not included.</source>
        <translation>Dieser Code enthält die API-Keys aller Controller im Profil. Wer ihn sieht, kann deren Gutscheine verwalten. Administrator-Passwörter sind nicht enthalten.</translation>
    </message>
    <message>
        <source>QR code of the profile link</source>
        <translation>QR-Code des Profil-Links</translation>
    </message>
    <message>
        <source>Copy link instead</source>
        <translation>Stattdessen Link kopieren</translation>
    </message>
    <message>
        <source>Link copied</source>
        <translation>Link kopiert</translation>
    </message>
    <message>
        <source>QR code of the profile share code</source>
        <translation>QR-Code des Profil-Freigabecodes</translation>
    </message>
</context>
<context>
    <name>ProfileTile</name>
    <message>
        <source>No controllers in this profile yet</source>
        <translation>Noch keine Controller in diesem Profil</translation>
    </message>
    <message>
        <source>1 controller</source>
        <translation>1 Controller</translation>
    </message>
    <message>
        <source>%1 controllers</source>
        <translation>%1 Controller</translation>
    </message>
    <message>
        <source>Remove profile</source>
        <translation>Profil entfernen</translation>
    </message>
    <message>
        <source>Rename profile</source>
        <translation>Profil umbenennen</translation>
    </message>
    <message>
        <source>Share profile</source>
        <translation>Profil teilen</translation>
    </message>
    <message>
        <source>Rename profile %1</source>
        <translation>Profil %1 umbenennen</translation>
    </message>
    <message>
        <source>Share profile %1</source>
        <translation>Profil %1 teilen</translation>
    </message>
</context>
<context>
    <name>ReceiptPrinter</name>
    <message>
        <source>The receipt printer %1 refused the connection. Check that it is switched on and that the port is right.</source>
        <translation>Der Bondrucker %1 hat die Verbindung abgelehnt. Prüfe, ob er eingeschaltet und der Port richtig ist.</translation>
    </message>
    <message>
        <source>The receipt printer %1 did not answer in time. Check that it is on and has paper.</source>
        <translation>Der Bondrucker %1 hat nicht rechtzeitig geantwortet. Prüfe, ob er eingeschaltet ist und Papier hat.</translation>
    </message>
    <message>
        <source>The receipt printer %1 closed the connection before the tickets were sent whole.</source>
        <translation>Der Bondrucker %1 hat die Verbindung beendet, bevor die Bons vollständig gesendet waren.</translation>
    </message>
    <message>
        <source>The receipt printer %1 cannot be reached. Check its address and the network.</source>
        <translation>Der Bondrucker %1 ist nicht erreichbar. Prüfe seine Adresse und das Netzwerk.</translation>
    </message>
    <message>
        <source>No receipt printer is set up. Choose one in the settings.</source>
        <translation>Es ist kein Bondrucker eingerichtet. Wähle einen in den Einstellungen.</translation>
    </message>
    <message>
        <source>The receipt printer %1 cannot be reached.</source>
        <translation>Der Bondrucker %1 ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The receipt printer %1 did not take the tickets. Check it in the system&apos;s printer settings.</source>
        <translation>Der Bondrucker %1 hat die Bons nicht angenommen. Prüfe ihn in den Druckereinstellungen des Systems.</translation>
    </message>
</context>
<context>
    <name>ReceiptPrinterCard</name>
    <message>
        <source>Test ticket</source>
        <translation>Testbon</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <source>The keystore refused the write. The change works for now, but it will be gone the next time you open the app.</source>
        <translation>Der Schlüsselbund hat den Schreibvorgang abgelehnt. Die Änderung gilt für jetzt, ist beim nächsten Start der App aber wieder weg.</translation>
    </message>
    <message>
        <source>Receipt printer</source>
        <translation>Bondrucker</translation>
    </message>
    <message>
        <source>Print a ticket for each voucher on a 58 or 80 mm receipt roll.</source>
        <translation>Für jeden Voucher einen Bon auf einer 58- oder 80-mm-Rolle drucken.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>System printer</source>
        <translation>Systemdrucker</translation>
    </message>
    <message>
        <source>Network printer</source>
        <translation>Netzwerkdrucker</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>Choose the receipt printer.</source>
        <translation>Wähle den Bondrucker.</translation>
    </message>
    <message>
        <source>Printer address</source>
        <translation>Druckeradresse</translation>
    </message>
    <message>
        <source>IP address or host name</source>
        <translation>IP-Adresse oder Hostname</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Paper width</source>
        <translation>Papierbreite</translation>
    </message>
    <message>
        <source>Printing …</source>
        <translation>Wird gedruckt …</translation>
    </message>
    <message>
        <source>Print test ticket</source>
        <translation>Testbon drucken</translation>
    </message>
</context>
<context>
    <name>ReceiptPrinterCardModel</name>
    <message>
        <source>Enter the printer&apos;s IP address or host name only, without http:// or a port.</source>
        <translation>Nur die IP-Adresse oder den Hostnamen des Druckers eingeben, ohne http:// und ohne Port.</translation>
    </message>
    <message>
        <source>Enter a port from 1 to 65535 (usually 9100).</source>
        <translation>Einen Port von 1 bis 65535 eingeben (meist 9100).</translation>
    </message>
    <message>
        <source>No printer is set up on this computer</source>
        <translation>Auf diesem Computer ist kein Drucker eingerichtet</translation>
    </message>
    <message>
        <source>Choose the receipt printer.</source>
        <translation>Wähle den Bondrucker.</translation>
    </message>
    <message>
        <source>Enter the printer&apos;s address and port.</source>
        <translation>Adresse und Port des Druckers eingeben.</translation>
    </message>
    <message>
        <source>Sample data – not a valid voucher</source>
        <translation>Beispieldaten – kein gültiger Voucher</translation>
    </message>
    <message>
        <source>Test ticket</source>
        <translation>Testbon</translation>
    </message>
    <message>
        <source>The test ticket could not be printed on %1.</source>
        <translation>Der Testbon konnte auf %1 nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>Test ticket sent to %1.</source>
        <translation>Testbon an %1 gesendet.</translation>
    </message>
</context>
<context>
    <name>RenameProfileDialog</name>
    <message>
        <source>Profile name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>e.g. Müller GmbH</source>
        <translation>z. B. Müller GmbH</translation>
    </message>
</context>
<context>
    <name>RevokeConfirmDialog</name>
    <message>
        <source>Revoke</source>
        <translation>Sperren</translation>
    </message>
</context>
<context>
    <name>SettingsModel</name>
    <message>
        <source>Confirm to lock the app</source>
        <translation>Bestätige, um die App zu sperren</translation>
    </message>
    <message>
        <source>Confirm to unlock the app</source>
        <translation>Bestätige, um die App zu entsperren</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <source>The keystore refused the write. The change works for now, but it will be gone the next time you open the app.</source>
        <translation>Der Schlüsselbund hat den Schreibvorgang abgelehnt. Die Änderung gilt für jetzt, ist beim nächsten Start der App aber wieder weg.</translation>
    </message>
    <message>
        <source>Choose the language used throughout the app.</source>
        <translation>Wähle die Sprache für die gesamte App.</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Minimize to system tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Keep the app in the system tray; closing the window hides it instead of quitting.</source>
        <translation>Die App bleibt im Infobereich; das Fenster zu schließen blendet sie aus, statt sie zu beenden.</translation>
    </message>
    <message>
        <source>Show WiFi tab</source>
        <translation>WLAN-Reiter anzeigen</translation>
    </message>
    <message>
        <source>Show credentials and WiFi QR codes. Hiding applies to this app and does not change controller permissions. Use a proxy profile for restricted operator access.</source>
        <translation>Zugangsdaten und WLAN-QR-Codes anzeigen. Das Ausblenden gilt für diese App und ändert keine Controller-Berechtigungen. Für eingeschränkte Operator-Zugänge ein Proxy-Profil verwenden.</translation>
    </message>
    <message>
        <source>Require unlock</source>
        <translation>Entsperren verlangen</translation>
    </message>
    <message>
        <source>Face ID, Touch ID or your passcode before the app shows anything. Sharing a voucher and coming straight back does not ask again.</source>
        <translation>Face ID, Touch ID oder dein Code, bevor die App irgendetwas zeigt. Wer einen Gutschein teilt und direkt zurückkommt, wird nicht erneut gefragt.</translation>
    </message>
    <message>
        <source>Quick-create presets</source>
        <translation>Schnell-Vorlagen</translation>
    </message>
    <message>
        <source>The one-tap templates, widget and icon menu</source>
        <translation>Die Ein-Tipp-Vorlagen, Widget und Icon-Menü</translation>
    </message>
    <message>
        <source>Validity presets</source>
        <translation>Gültigkeits-Vorlagen</translation>
    </message>
    <message>
        <source>The one-tap durations on the create form</source>
        <translation>Die Ein-Tipp-Laufzeiten im Erstellen-Formular</translation>
    </message>
    <message>
        <source>How it works</source>
        <translation>So funktioniert&apos;s</translation>
    </message>
    <message>
        <source>Setup walkthrough and demo videos</source>
        <translation>Einrichtung Schritt für Schritt und Demo-Videos</translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>No servers, no accounts, no analytics</source>
        <translation>Keine Server, keine Konten, kein Tracking</translation>
    </message>
    <message>
        <source>Contact support</source>
        <translation>Support kontaktieren</translation>
    </message>
    <message>
        <source>%1 — we reply within a day</source>
        <translation>%1 — wir antworten binnen eines Tages</translation>
    </message>
</context>
<context>
    <name>SetupWizardModel</name>
    <message>
        <source>Profile name</source>
        <translation>Profilname</translation>
    </message>
    <message>
        <source> is required.</source>
        <translation> fehlt.</translation>
    </message>
    <message>
        <source>Controller name</source>
        <translation>Controllername</translation>
    </message>
    <message>
        <source>Select a controller or enter a valid HTTP/HTTPS address.</source>
        <translation>Bitte wähle einen Controller oder gib eine gültige HTTP-/HTTPS-Adresse ein.</translation>
    </message>
    <message>
        <source>Proxy token</source>
        <translation>Proxy-Token</translation>
    </message>
    <message>
        <source>API key</source>
        <translation>API-Key</translation>
    </message>
    <message>
        <source>Proxy address</source>
        <translation>Proxy-Adresse</translation>
    </message>
    <message>
        <source>Controller address</source>
        <translation>Controller-Adresse</translation>
    </message>
    <message>
        <source>Still missing: %1</source>
        <translation>Es fehlt noch: %1</translation>
    </message>
    <message>
        <source>Enter the proxy&apos;s address.</source>
        <translation>Gib die Adresse des Proxys ein.</translation>
    </message>
    <message>
        <source>Enter the controller&apos;s address.</source>
        <translation>Gib die Adresse des Controllers ein.</translation>
    </message>
    <message>
        <source>An address contains no spaces.</source>
        <translation>Eine Adresse enthält keine Leerzeichen.</translation>
    </message>
    <message>
        <source>This address is too long.</source>
        <translation>Diese Adresse ist zu lang.</translation>
    </message>
    <message>
        <source>The address must start with https:// or http://, or with the host.</source>
        <translation>Die Adresse muss mit https:// oder http:// beginnen oder direkt mit dem Host.</translation>
    </message>
    <message>
        <source>Enter a host name or IP address, for example 192.168.1.1.</source>
        <translation>Gib einen Hostnamen oder eine IP-Adresse ein, zum Beispiel 192.168.1.1.</translation>
    </message>
    <message>
        <source>Leave out the user name: the key signs in.</source>
        <translation>Lass den Benutzernamen weg: Die Anmeldung erfolgt mit dem Schlüssel.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>Each number of an IP address goes up to 255.</source>
        <translation>Jede Zahl einer IP-Adresse geht höchstens bis 255.</translation>
    </message>
    <message>
        <source>This is not a valid address.</source>
        <translation>Das ist keine gültige Adresse.</translation>
    </message>
    <message>
        <source>Proxy service</source>
        <translation>Proxy-Dienst</translation>
    </message>
    <message>
        <source>Console with Integration API</source>
        <translation>Konsole mit Integration API</translation>
    </message>
    <message>
        <source>Self-hosted controller</source>
        <translation>Selbst gehosteter Controller</translation>
    </message>
    <message>
        <source>Console (administrator account)</source>
        <translation>Konsole (Administratorkonto)</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Leave out the user name: it goes into its own field below.</source>
        <translation>Lass den Benutzernamen weg: Er gehört unten in ein eigenes Feld.</translation>
    </message>
</context>
<context>
    <name>SharePage</name>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Save the file into your Downloads folder, then open it or pass it on.</source>
        <translation>Speichere die Datei in deinen Downloads-Ordner und öffne oder teile sie dann.</translation>
    </message>
    <message>
        <source>Copy the text or send it by e-mail.</source>
        <translation>Kopiere den Text oder verschicke ihn per E-Mail.</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <source>The file could not be written to your Downloads folder.</source>
        <translation>Die Datei konnte nicht in deinen Downloads-Ordner geschrieben werden.</translation>
    </message>
    <message>
        <source>Saved to Downloads</source>
        <translation>In Downloads gespeichert</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save to Downloads</source>
        <translation>In Downloads speichern</translation>
    </message>
    <message>
        <source>E-mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>SiteSwitcher</name>
    <message>
        <source>Site</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Choose a site</source>
        <translation>Standort wählen</translation>
    </message>
</context>
<context>
    <name>StatusDot</name>
    <message>
        <source>Reachable</source>
        <translation>Erreichbar</translation>
    </message>
    <message>
        <source>Unreachable</source>
        <translation>Nicht erreichbar</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Prüfe</translation>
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
    <message>
        <source>Quick create</source>
        <translation>Schnell erstellen</translation>
    </message>
</context>
<context>
    <name>ValidityPresetsSheet</name>
    <message>
        <source>Validity presets</source>
        <translation>Gültigkeits-Vorlagen</translation>
    </message>
    <message>
        <source>The one-tap durations on the create form. Add the ones you hand out.</source>
        <translation>Die Ein-Tipp-Laufzeiten im Erstellen-Formular. Füge die hinzu, die du wirklich vergibst.</translation>
    </message>
    <message>
        <source>Add a preset</source>
        <translation>Vorlage hinzufügen</translation>
    </message>
    <message>
        <source>e.g. 10</source>
        <translation>z. B. 10</translation>
    </message>
    <message>
        <source>Add preset</source>
        <translation>Vorlage hinzufügen</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Remove preset?</source>
        <translation>Vorlage entfernen?</translation>
    </message>
    <message>
        <source>“%1” is no longer offered as a one-tap duration.</source>
        <translation>„%1“ wird nicht mehr als Ein-Tipp-Dauer angeboten.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Preset removed</source>
        <translation>Vorlage entfernt</translation>
    </message>
</context>
<context>
    <name>VoucherList</name>
    <message>
        <source>Vouchers</source>
        <translation>Gutscheine</translation>
    </message>
    <message>
        <source>Vouchers (%1)</source>
        <translation>Gutscheine (%1)</translation>
    </message>
    <message>
        <source>Vouchers (%1 of %2)</source>
        <translation>Gutscheine (%1 von %2)</translation>
    </message>
</context>
<context>
    <name>VoucherListModel</name>
    <message>
        <source>1 guest</source>
        <translation>1 Gast</translation>
    </message>
    <message>
        <source>%1 guests</source>
        <translation>%1 Gäste</translation>
    </message>
    <message>
        <source>Voucher revoked</source>
        <translation>Gutschein gesperrt</translation>
    </message>
    <message>
        <source>%1 vouchers revoked</source>
        <translation>%1 Gutscheine gesperrt</translation>
    </message>
</context>
<context>
    <name>VoucherPresetsSheet</name>
    <message>
        <source>Quick-create presets</source>
        <translation>Schnell-Vorlagen</translation>
    </message>
    <message>
        <source>One-tap templates on the create form.</source>
        <translation>Ein-Tipp-Vorlagen im Erstellen-Formular.</translation>
    </message>
    <message>
        <source>Add a preset</source>
        <translation>Vorlage hinzufügen</translation>
    </message>
    <message>
        <source>Name, e.g. Weekend pass</source>
        <translation>Name, z. B. Wochenendpass</translation>
    </message>
    <message>
        <source>Validity, e.g. 3</source>
        <translation>Gültigkeit, z. B. 3</translation>
    </message>
    <message>
        <source>Guests</source>
        <translation>Gäste</translation>
    </message>
    <message>
        <source>Vouchers</source>
        <translation>Gutscheine</translation>
    </message>
    <message>
        <source>Add preset</source>
        <translation>Vorlage hinzufügen</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Remove preset?</source>
        <translation>Vorlage entfernen?</translation>
    </message>
    <message>
        <source>“%1” is no longer offered as a one-tap voucher.</source>
        <translation>„%1“ wird nicht mehr als Ein-Tipp-Gutschein angeboten.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Preset removed</source>
        <translation>Vorlage entfernt</translation>
    </message>
</context>
<context>
    <name>VoucherPrintActions</name>
    <message>
        <source>Print &amp; export</source>
        <translation>Drucken &amp; exportieren</translation>
    </message>
</context>
<context>
    <name>VoucherSheet</name>
    <message>
        <source>WiFi voucher</source>
        <translation>WLAN-Gutschein</translation>
    </message>
    <message>
        <source>Scan the QR code or share the code.</source>
        <translation>QR-Code scannen oder den Code teilen.</translation>
    </message>
    <message>
        <source>QR code of the voucher</source>
        <translation>QR-Code des Gutscheins</translation>
    </message>
    <message>
        <source>Valid for %1</source>
        <translation>Gültig für %1</translation>
    </message>
    <message>
        <source>Share code</source>
        <translation>Code teilen</translation>
    </message>
    <message>
        <source>Share image</source>
        <translation>Als Bild teilen</translation>
    </message>
    <message>
        <source>Copy code</source>
        <translation>Code kopieren</translation>
    </message>
    <message>
        <source>Revoke voucher</source>
        <translation>Gutschein sperren</translation>
    </message>
    <message>
        <source>Code copied</source>
        <translation>Code kopiert</translation>
    </message>
</context>
<context>
    <name>VouchersTab</name>
    <message>
        <source>Revoke voucher?</source>
        <translation>Gutschein sperren?</translation>
    </message>
    <message>
        <source>Code %1 will stop working immediately.</source>
        <translation>Code %1 funktioniert ab sofort nicht mehr.</translation>
    </message>
    <message>
        <source>Revoke %1 vouchers?</source>
        <translation>%1 Gutscheine sperren?</translation>
    </message>
    <message>
        <source>These codes will stop working immediately.</source>
        <translation>Diese Codes funktionieren ab sofort nicht mehr.</translation>
    </message>
    <message>
        <source>Revoke all %1 vouchers?</source>
        <translation>Alle %1 Gutscheine sperren?</translation>
    </message>
    <message>
        <source>Every active code will stop working immediately. This cannot be undone.</source>
        <translation>Jeder aktive Code funktioniert ab sofort nicht mehr. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Vouchers</source>
        <translation>Gutscheine</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Revoke all</source>
        <translation>Alle sperren</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 selected</source>
        <translation>%1 ausgewählt</translation>
    </message>
    <message>
        <source>Revoke (%1)</source>
        <translation>Sperren (%1)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Expired (%1)</source>
        <translation>Abgelaufene (%1)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Search code or name</source>
        <translation>Code oder Name suchen</translation>
    </message>
    <message>
        <source>Clear search</source>
        <translation>Suche leeren</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <source>Nothing matches</source>
        <translation>Nichts gefunden</translation>
    </message>
    <message>
        <source>No vouchers yet</source>
        <translation>Noch keine Gutscheine</translation>
    </message>
</context>
<context>
    <name>WifiJoinSheet</name>
    <message>
        <source>Join WiFi</source>
        <translation>WLAN beitreten</translation>
    </message>
    <message>
        <source>Scan the QR to connect, or share the details.</source>
        <translation>QR scannen zum Verbinden oder die Daten teilen.</translation>
    </message>
    <message>
        <source>QR code to join %1</source>
        <translation>QR-Code zum Beitreten von %1</translation>
    </message>
    <message>
        <source>Share join card</source>
        <translation>Zugangskarte teilen</translation>
    </message>
    <message>
        <source>Share as text</source>
        <translation>Als Text teilen</translation>
    </message>
    <message>
        <source>Copy password</source>
        <translation>Passwort kopieren</translation>
    </message>
</context>
<context>
    <name>WifiNetworkRow</name>
    <message>
        <source>Remove network</source>
        <translation>Netzwerk entfernen</translation>
    </message>
    <message>
        <source>Edit password</source>
        <translation>Passwort bearbeiten</translation>
    </message>
    <message>
        <source>Show QR code</source>
        <translation>QR-Code anzeigen</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Guest</source>
        <translation>Gast</translation>
    </message>
    <message>
        <source>Hide network</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Password hidden</source>
        <translation>Passwort verborgen</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Passwort verbergen</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>Copy password</source>
        <translation>Passwort kopieren</translation>
    </message>
    <message>
        <source>No password set — tap edit to add one</source>
        <translation>Kein Passwort hinterlegt — zum Hinzufügen auf Bearbeiten tippen</translation>
    </message>
    <message>
        <source>Password copied</source>
        <translation>Passwort kopiert</translation>
    </message>
    <message>
        <source>Remove network %1</source>
        <translation>Netzwerk %1 entfernen</translation>
    </message>
    <message>
        <source>Edit password of %1</source>
        <translation>Passwort von %1 bearbeiten</translation>
    </message>
    <message>
        <source>Show QR code of %1</source>
        <translation>QR-Code von %1 anzeigen</translation>
    </message>
    <message>
        <source>Hide network %1</source>
        <translation>Netzwerk %1 ausblenden</translation>
    </message>
    <message>
        <source>Hide password of %1</source>
        <translation>Passwort von %1 verbergen</translation>
    </message>
    <message>
        <source>Show password of %1</source>
        <translation>Passwort von %1 anzeigen</translation>
    </message>
    <message>
        <source>Copy password of %1</source>
        <translation>Passwort von %1 kopieren</translation>
    </message>
</context>
<context>
    <name>WifiPasswordField</name>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Hide password</source>
        <translation>Passwort verbergen</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Passwort anzeigen</translation>
    </message>
    <message>
        <source>Paste password</source>
        <translation>Passwort einfügen</translation>
    </message>
    <message>
        <source>Copy the Wi-Fi key from your password manager and paste it here. It is only saved when you confirm.</source>
        <translation>Kopiere den WLAN-Schlüssel aus deiner Passwörter-App und füge ihn hier ein. Gespeichert wird erst mit deiner Bestätigung.</translation>
    </message>
</context>
<context>
    <name>WifiPasswordFieldModel</name>
    <message>
        <source>Could not read the clipboard. Paste the password directly into the field.</source>
        <translation>Die Zwischenablage konnte nicht gelesen werden. Füge das Passwort direkt im Feld ein.</translation>
    </message>
    <message>
        <source>Password pasted. You can review it before saving.</source>
        <translation>Passwort eingefügt. Du kannst es vor dem Speichern prüfen.</translation>
    </message>
    <message>
        <source>The clipboard contains no text.</source>
        <translation>Die Zwischenablage enthält keinen Text.</translation>
    </message>
</context>
<context>
    <name>WifiPasswordScreen</name>
    <message>
        <source>Save the existing WiFi password locally for QR codes and sharing. This does not change the controller password. Leave empty to delete the local copy.</source>
        <translation>Vorhandenes WLAN-Passwort lokal für QR-Codes und die Weitergabe speichern. Dies ändert nicht das Passwort am Controller. Leer lassen, um die lokale Kopie zu löschen.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>WifiTab</name>
    <message>
        <source>WiFi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <source>Add network</source>
        <translation>Netzwerk hinzufügen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Share WiFi access with guests here, for example as a QR code. Changes stay in this app. The WiFi itself is not changed.</source>
        <translation>Teile hier den WLAN-Zugang mit Gästen, zum Beispiel als QR-Code. Änderungen bleiben in dieser App. Am WLAN selbst ändert sich nichts.</translation>
    </message>
    <message>
        <source>Couldn’t list from controller: </source>
        <translation>Abruf vom Controller fehlgeschlagen: </translation>
    </message>
    <message>
        <source>No WiFi networks yet</source>
        <translation>Noch keine WLAN-Netzwerke</translation>
    </message>
    <message>
        <source>Use + to add a network and store its password.</source>
        <translation>Mit + ein Netzwerk hinzufügen und sein Passwort hinterlegen.</translation>
    </message>
    <message>
        <source>Hidden WiFi networks</source>
        <translation>Ausgeblendete WLANs</translation>
    </message>
</context>
</TS>
