<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>CorvaneKit</name>
    <message>
        <source>%1 closed unexpectedly</source>
        <translation>%1 si è chiusa in modo imprevisto</translation>
    </message>
    <message>
        <source>Last time the app quit suddenly. Sending the report helps find the cause.</source>
        <translation>L'ultima volta l'app si è chiusa all'improvviso. Inviare la segnalazione aiuta a trovarne la causa.</translation>
    </message>
    <message>
        <source>Report a Problem</source>
        <translation>Segnala un problema</translation>
    </message>
    <message>
        <source>%1 is in beta. Every report helps make it better.</source>
        <translation>%1 è in beta. Ogni segnalazione aiuta a migliorarla.</translation>
    </message>
    <message>
        <source>What were you doing when it closed?</source>
        <translation>Cosa stavi facendo quando si è chiusa?</translation>
    </message>
    <message>
        <source>What happened?</source>
        <translation>Che cosa è successo?</translation>
    </message>
    <message>
        <source>What you did, what you expected, what you saw instead. The camera and the file type help too.</source>
        <translation>Cosa hai fatto, cosa ti aspettavi e cosa hai visto invece. Anche la fotocamera e il tipo di file aiutano.</translation>
    </message>
    <message>
        <source>Include what the app was doing</source>
        <translation>Includi cosa stava facendo l'app</translation>
    </message>
    <message>
        <source>The app version, the system version, and the last actions in the app. File names may appear in error messages.</source>
        <translation>La versione dell'app, la versione del sistema e le ultime azioni nell'app. Nei messaggi di errore possono comparire nomi di file.</translation>
    </message>
    <message>
        <source>What will be sent</source>
        <translation>Cosa verrà inviato</translation>
    </message>
    <message>
        <source>Nothing is sent by itself: the report opens in your mail app, and you decide whether to send it.</source>
        <translation>Non parte nulla da solo: la segnalazione si apre nella tua app di posta e sei tu a decidere se inviarla.</translation>
    </message>
    <message>
        <source>Save Report…</source>
        <translation>Salva segnalazione…</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Non ora</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Invia per email…</translation>
    </message>
    <message>
        <source>The details are in the attached file.</source>
        <translation>I dettagli sono nel file allegato.</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Salva segnalazione</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Testo semplice</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>Apri cartella…</translation>
    </message>
    <message>
        <source>Pick up where you left off</source>
        <translation>Riprendi da dove eri rimasto</translation>
    </message>
    <message>
        <source>External drive</source>
        <translation>Disco esterno</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Version %1 beta %2</source>
        <translation>Versione %1 beta %2</translation>
    </message>
</context>
</TS>
