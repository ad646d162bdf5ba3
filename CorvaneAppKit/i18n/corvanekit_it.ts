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
        <translation>L’ultima volta l’app si è chiusa all’improvviso. Inviare la segnalazione aiuta a trovarne la causa.</translation>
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
        <translation>Includi cosa stava facendo l’app</translation>
    </message>
    <message>
        <source>The app version, the system version, and the last actions in the app. File names may appear in error messages.</source>
        <translation>La versione dell’app, la versione del sistema e le ultime azioni nell’app. Nei messaggi di errore possono comparire nomi di file.</translation>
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
        <source>The report could not be saved.</source>
        <translation>Non è stato possibile salvare la segnalazione.</translation>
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
    <message>
        <source>Update Available</source>
        <translation>Aggiornamento disponibile</translation>
    </message>
    <message>
        <source>%1 %2 is available; you have version %3.</source>
        <translation>È disponibile %1 %2; hai la versione %3.</translation>
    </message>
    <message>
        <source>Its download page opens in your browser. Nothing is downloaded or installed by %1.</source>
        <translation>La pagina di download si apre nel browser. %1 non scarica e non installa nulla.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Apri la pagina di download</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation>Hai già la versione più recente</translation>
    </message>
    <message>
        <source>%1 %2 is the newest version available.</source>
        <translation>%1 %2 è la versione più recente disponibile.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Update Check Failed</source>
        <translation>Controllo degli aggiornamenti non riuscito</translation>
    </message>
    <message>
        <source>No Update Feed Yet</source>
        <translation>Ancora nessun feed degli aggiornamenti</translation>
    </message>
    <message>
        <source>The update feed address is not an https address.</source>
        <translation>L’indirizzo del feed degli aggiornamenti non è un indirizzo https.</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>Il feed degli aggiornamenti non si può leggere.</translation>
    </message>
    <message>
        <source>The update site could not be reached: %1</source>
        <translation>Il sito degli aggiornamenti non è raggiungibile: %1</translation>
    </message>
    <message>
        <source>Guide as PDF</source>
        <translation>Guida in PDF</translation>
    </message>
    <message>
        <source>Show at launch</source>
        <translation>Mostra all’avvio</translation>
    </message>
    <message>
        <source>The same guide, to read or print.</source>
        <translation>La stessa guida, da leggere o stampare.</translation>
    </message>
    <message>
        <source>Opens this guide every time %1 starts. It&apos;s always in Help › %1 Guide (%2).</source>
        <translation>Apre questa guida a ogni avvio di %1. È sempre in Aiuto › Guida di %1 (%2).</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Avanti: %1</translation>
    </message>
    <message>
        <source>The %1 window with its parts numbered</source>
        <translation>La finestra di %1 con le sue parti numerate</translation>
    </message>
    <message>
        <source>%1 Guide</source>
        <translation>Guida di %1</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copia</translation>
    </message>
    <message>
        <source>The report was saved in the file below. Send it to %1 from any mail program, or keep a copy elsewhere with Save Report…</source>
        <translation>La segnalazione è stata salvata nel file qui sotto. Inviala a %1 da un qualsiasi programma di posta, oppure conservane una copia altrove con Salva segnalazione…</translation>
    </message>
    <message>
        <source>Use Save Report… to keep the report in a file, then send it to %1 from any mail program.</source>
        <translation>Usa Salva segnalazione… per conservare la segnalazione in un file, poi inviala a %1 da un qualsiasi programma di posta.</translation>
    </message>
    <message>
        <source>No mail program could take the report.</source>
        <translation>Nessun programma di posta ha potuto prendere la segnalazione.</translation>
    </message>
    <message>
        <source>The guide could not be saved as a PDF.</source>
        <translation>Non è stato possibile salvare la guida in PDF.</translation>
    </message>
    <message>
        <source>The folder below may be full or read-only. The guide is still here to read in this window.</source>
        <translation>La cartella qui sotto potrebbe essere piena o di sola lettura. La guida resta leggibile in questa finestra.</translation>
    </message>
    <message>
        <source>No program could open the guide PDF.</source>
        <translation>Nessun programma ha potuto aprire il PDF della guida.</translation>
    </message>
    <message>
        <source>The guide was saved as the file below: open it with a PDF viewer.</source>
        <translation>La guida è stata salvata nel file qui sotto: aprilo con un visualizzatore di PDF.</translation>
    </message>
    <message>
        <source>No update feed is published yet, so there is nothing to check for updates against. New versions are announced on the maker's web site.</source>
        <translation>Non è ancora pubblicato alcun feed degli aggiornamenti, quindi non c’è nulla con cui controllare. Le nuove versioni sono annunciate sul sito del produttore.</translation>
    </message>
    <message>
        <source>The download page could not be opened. Copy its address into your browser: %1</source>
        <translation>Non è stato possibile aprire la pagina di download. Copiane l’indirizzo nel browser: %1</translation>
    </message>
</context>
</TS>
