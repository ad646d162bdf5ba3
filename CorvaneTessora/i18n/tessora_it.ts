<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>corvane::AdvancedSearchView</name>
    <message>
        <source>Advanced Search</source>
        <translation>Ricerca avanzata</translation>
    </message>
    <message>
        <source>Name List</source>
        <translation>Elenco di nomi</translation>
    </message>
    <message>
        <source>Criteria</source>
        <translation>Criteri</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Azzera la ricerca</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Show Only</source>
        <translation>Mostra soltanto</translation>
    </message>
    <message>
        <source>Show and Assign</source>
        <translation>Mostra e assegna</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostra</translation>
    </message>
    <message>
        <source>Paste the names the client chose: from Pixieset, PhotoShelter, an email. Commas, spaces, quotes and extensions don't matter.</source>
        <translation>Incolla i nomi scelti dal cliente: da Pixieset, PhotoShelter, un’email. Virgole, spazi, virgolette ed estensioni non contano.</translation>
    </message>
    <message>
        <source>Give the found photos</source>
        <translation>Assegna alle foto trovate</translation>
    </message>
    <message>
        <source>Nothing, just show them</source>
        <translation>Niente, mostrale soltanto</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Scelta</translation>
    </message>
    <message>
        <source>e.g. RX100 or Sony</source>
        <translation>es. RX100 o Sony</translation>
    </message>
    <message>
        <source>e.g. 24-70</source>
        <translation>es. 24-70</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Obiettivo</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Da</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Focal length (mm)</source>
        <translation>Lunghezza focale (mm)</translation>
    </message>
    <message>
        <source>A photo without that detail doesn't pass. The details are read once, in the background.</source>
        <translation>Una foto priva di quel dato non passa. I dati si leggono una volta sola, in background.</translation>
    </message>
    <message numerus="yes">
        <source>Found %Ln photos for 1 name</source>
        <translation>
            <numerusform>Trovata %Ln foto per 1 nome</numerusform>
            <numerusform>Trovate %Ln foto per 1 nome</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Found %Ln photos for %1 names</source>
        <translation>
            <numerusform>Trovata %Ln foto per %1 nomi</numerusform>
            <numerusform>Trovate %Ln foto per %1 nomi</numerusform>
        </translation>
    </message>
    <message>
        <source>Not in this folder (%1):</source>
        <translation>Non in questa cartella (%1):</translation>
    </message>
</context>
<context>
    <name>corvane::AlignTime</name>
    <message>
        <source>The two photos must come from two different cameras and both have a capture time.</source>
        <translation>Le due foto devono venire da due fotocamere diverse e avere entrambe un orario di scatto.</translation>
    </message>
</context>
<context>
    <name>corvane::AlignTimeDialogs</name>
    <message>
        <source>If the two photos were taken at the same moment, the other camera moves by the difference (%1). The photos and XMP files are not changed; Ctrl+Z undoes it.</source>
        <translation>Se le due foto sono state scattate nello stesso istante, l’altra fotocamera si sposta della differenza (%1). Le foto e i file XMP non cambiano; Ctrl+Z la annulla.</translation>
    </message>
    <message>
        <source>Align Time</source>
        <translation>Allinea orario</translation>
    </message>
    <message>
        <source>Which camera has the right time?</source>
        <translation>Quale fotocamera ha l’ora giusta?</translation>
    </message>
    <message>
        <source>%1 is right</source>
        <translation>%1 è giusta</translation>
    </message>
    <message>
        <source>Camera Clocks</source>
        <translation>Orologi delle fotocamere</translation>
    </message>
</context>
<context>
    <name>corvane::BodyClock</name>
    <message>
        <source>The camera clock could not be saved in the camera table shared with Corvane Velisto. Nothing was changed.</source>
        <translation>Non è stato possibile salvare l’orologio della fotocamera nella tabella condivisa con Corvane Velisto. Non è cambiato nulla.</translation>
    </message>
    <message>
        <source>Camera Clocks</source>
        <translation>Orologi delle fotocamere</translation>
    </message>
    <message>
        <source>Corvane Velisto is busy with the camera table you share with it, so the camera clock was not changed. Try again in a moment; if this keeps happening, quit Corvane Velisto first.</source>
        <translation>Corvane Velisto sta usando la tabella delle fotocamere che condividete, quindi l’orologio della fotocamera non è stato cambiato. Riprova tra un momento; se continua a succedere, chiudi prima Corvane Velisto.</translation>
    </message>
</context>
<context>
    <name>corvane::CameraBodiesSection</name>
    <message>
        <source>Camera Bodies</source>
        <translation>Fotocamere</translation>
    </message>
    <message>
        <source>Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the times shown change: photos and XMP files are not modified. Ctrl+Z undoes a reset.</source>
        <translation>In comune con Corvane Velisto: una correzione fatta in un’app vale anche nell’altra. Cambiano solo l’ordine e gli orari mostrati: foto e file XMP restano come sono. Ctrl+Z annulla un azzeramento.</translation>
    </message>
    <message>
        <source>No camera has a clock offset. Select two photos of the same moment taken with two cameras and choose Photo › Align Time…</source>
        <translation>Nessuna fotocamera ha l’orologio sfasato. Seleziona due foto dello stesso istante scattate con due fotocamere e scegli Foto › Allinea orario…</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Azzera</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Azzera tutte</translation>
    </message>
</context>
<context>
    <name>corvane::CameraClocksView</name>
    <message>
        <source>Camera Clocks</source>
        <translation>Orologi delle fotocamere</translation>
    </message>
    <message>
        <source>Tessora looks for the same scene taken with different cameras and proposes how far apart their clocks are. Nothing changes until you accept it. Shared with Corvane Velisto; photos and XMP files are never modified.</source>
        <translation>Tessora cerca la stessa scena ripresa con fotocamere diverse e propone di quanto differiscono i loro orologi. Nulla cambia finché non accetti. Condiviso con Corvane Velisto; foto e file XMP non vengono mai modificati.</translation>
    </message>
    <message>
        <source>Looking for the same scenes taken with different cameras…</source>
        <translation>Ricerca delle stesse scene riprese con fotocamere diverse…</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>Proposed</source>
        <translation>Proposto</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confermato</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Confidence</source>
        <translation>Affidabilità</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Only one camera in this folder: there is nothing to align.</source>
        <translation>Una sola fotocamera in questa cartella: non c’è niente da allineare.</translation>
    </message>
    <message>
        <source>Reading capture times…</source>
        <translation>Lettura degli orari di scatto…</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos · reference</source>
        <translation>
            <numerusform>%Ln foto · riferimento</numerusform>
            <numerusform>%Ln foto · riferimento</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos</source>
        <translation>
            <numerusform>%Ln foto</numerusform>
            <numerusform>%Ln foto</numerusform>
        </translation>
    </message>
    <message>
        <source>reference</source>
        <translation>riferimento</translation>
    </message>
    <message>
        <source>no proposal</source>
        <translation>nessuna proposta</translation>
    </message>
    <message>
        <source>Accepted · Ctrl+Z undoes</source>
        <translation>Accettato · Ctrl+Z annulla</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accetta</translation>
    </message>
    <message>
        <source>Writes the proposed offset in the camera table shared with Corvane Velisto. Ctrl+Z undoes it.</source>
        <translation>Scrive lo scarto proposto nella tabella delle fotocamere condivisa con Corvane Velisto. Ctrl+Z lo annulla.</translation>
    </message>
    <message>
        <source>Correct…</source>
        <translation>Correggi…</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignora</translation>
    </message>
    <message>
        <source>Hides the notice for this camera in this folder.</source>
        <translation>Nasconde l’avviso per questa fotocamera in questa cartella.</translation>
    </message>
    <message>
        <source>Check on the camera if it matches.</source>
        <translation>Controlla sulla fotocamera se corrisponde.</translation>
    </message>
    <message>
        <source>Other possibilities: %1</source>
        <translation>Altre possibilità: %1</translation>
    </message>
    <message>
        <source>Are these two photos the same moment?</source>
        <translation>Queste due foto sono dello stesso istante?</translation>
    </message>
</context>
<context>
    <name>corvane::ClockProposalModel</name>
    <message>
        <source>by hand</source>
        <translation>a mano</translation>
    </message>
    <message>
        <source>proposed</source>
        <translation>proposto</translation>
    </message>
    <message>
        <source>from Velisto</source>
        <translation>da Velisto</translation>
    </message>
    <message>
        <source>low</source>
        <translation>bassa</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>media</translation>
    </message>
    <message>
        <source>high</source>
        <translation>alta</translation>
    </message>
    <message>
        <source>%1 seems %2%3 behind %4: %5.</source>
        <translation>%1 sembra indietro di %2%3 rispetto a %4: %5.</translation>
    </message>
    <message>
        <source>%1 seems %2%3 ahead of %4: %5.</source>
        <translation>%1 sembra avanti di %2%3 rispetto a %4: %5.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h 30 min</source>
        <translation>%1 h 30 min</translation>
    </message>
    <message>
        <source>%1 looks like the time zone, %2 the clock</source>
        <translation>%1 sembra il fuso orario, %2 l’orologio</translation>
    </message>
    <message>
        <source>%1 looks like the time zone, the clock is right</source>
        <translation>%1 sembra il fuso orario, l’orologio è giusto</translation>
    </message>
    <message>
        <source>no time zone, %1 the clock</source>
        <translation>nessun fuso orario, %1 l’orologio</translation>
    </message>
</context>
<context>
    <name>corvane::CorrectClockView</name>
    <message>
        <source>Correct Clock</source>
        <translation>Correggi orologio</translation>
    </message>
    <message>
        <source>Correct the clock of %1</source>
        <translation>Correggi l’orologio di %1</translation>
    </message>
    <message>
        <source>The camera is</source>
        <translation>La fotocamera è</translation>
    </message>
    <message>
        <source>behind</source>
        <translation>indietro</translation>
    </message>
    <message>
        <source>ahead</source>
        <translation>avanti</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Check on the camera if it matches: compare its clock with your phone. The photos and XMP files are not changed; Ctrl+Z undoes it.</source>
        <translation>Controlla sulla fotocamera se corrisponde: confronta il suo orologio con il telefono. Foto e file XMP non vengono modificati; Ctrl+Z annulla.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
</context>
<context>
    <name>corvane::CullController</name>
    <message>
        <source>Viewed %1 of %2, kept %3, rejected %4</source>
        <translation>Viste %1 di %2, tenute %3, scartate %4</translation>
    </message>
    <message>
        <source>Counted by file: the RAW and the JPEG of a pair count as two. The rejects question counts the pair as one photo.</source>
        <translation>Conteggio per file: il RAW e il JPEG di una coppia contano come due. La domanda sugli scarti conta la coppia come una foto.</translation>
    </message>
</context>
<context>
    <name>corvane::DiscardFoldersSection</name>
    <message>
        <source>Rejected Photos When Closing</source>
        <translation>Foto scartate alla chiusura</translation>
    </message>
    <message>
        <source>Move to _Scartate</source>
        <translation>Sposta in _Scartate</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Sposta nel Cestino</translation>
    </message>
    <message>
        <source>Leave Them</source>
        <translation>Lasciale dove sono</translation>
    </message>
    <message>
        <source>When you close a folder with rejected photos, Corvane Tessora asks what to do with them. The folders where you chose “Remember for this folder” appear here.</source>
        <translation>Quando chiudi una cartella con foto scartate, Corvane Tessora ti chiede cosa farne. Qui compaiono le cartelle per cui hai scelto “Ricorda per questa cartella”.</translation>
    </message>
    <message>
        <source>Ask Each Time</source>
        <translation>Chiedi ogni volta</translation>
    </message>
    <message>
        <source>Photos are only ever moved to the _Scartate folder or to the Trash, never deleted. Ctrl+Z or Photo › Restore Moved Rejects brings them back.</source>
        <translation>Le foto vengono solo spostate nella cartella _Scartate o nel Cestino, mai eliminate. Ctrl+Z o Foto › Ripristina gli scarti spostati le riportano al loro posto.</translation>
    </message>
</context>
<context>
    <name>corvane::DiscardModel</name>
    <message>
        <source>Some photos could not be moved</source>
        <translation>Alcune foto non sono state spostate</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos stay where they are, nothing was lost. %1: %2</source>
        <translation>
            <numerusform>%Ln foto resta dov’è, non si è perso nulla. %1: %2</numerusform>
            <numerusform>%Ln foto restano dove sono, non si è perso nulla. %1: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos could not be moved.</source>
        <translation>
            <numerusform>%Ln foto non è stata spostata.</numerusform>
            <numerusform>%Ln foto non sono state spostate.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files stay set aside and come back with Photo › Restore Moved Rejects; nothing was lost.</source>
        <translation>
            <numerusform>%Ln file resta messo da parte e torna con Foto › Ripristina gli scarti spostati; non si è perso nulla.</numerusform>
            <numerusform>%Ln file restano messi da parte e tornano con Foto › Ripristina gli scarti spostati; non si è perso nulla.</numerusform>
        </translation>
    </message>
    <message>
        <source>An XMP file was in the way</source>
        <translation>Un file XMP era d’intralcio</translation>
    </message>
    <message numerus="yes">
        <source>%Ln XMP files that appeared in the meantime were kept with a new name, next to the ones that came back. %1: nothing was overwritten.</source>
        <translation>
            <numerusform>%Ln file XMP comparso nel frattempo è stato tenuto con un nuovo nome, accanto a quelli tornati. %1: non è stato sovrascritto nulla.</numerusform>
            <numerusform>%Ln file XMP comparsi nel frattempo sono stati tenuti con un nuovo nome, accanto a quelli tornati. %1: non è stato sovrascritto nulla.</numerusform>
        </translation>
    </message>
    <message>
        <source>The moves could not be recorded</source>
        <translation>Gli spostamenti non sono stati registrati</translation>
    </message>
    <message>
        <source>The photos were moved, but the record that brings them back after a restart could not be written (%1). Undo still brings them back now; after a restart, Restore Moved Rejects will not find them.</source>
        <translation>Le foto sono state spostate, ma non è stato possibile scrivere la traccia che le riporta indietro dopo un riavvio (%1). Annulla le riporta ancora adesso; dopo un riavvio, Ripristina gli scarti spostati non le troverà.</translation>
    </message>
    <message>
        <source>Some photos could not be brought back</source>
        <translation>Alcune foto non sono tornate al loro posto</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files stay where they were set aside, in _Scartate or in the Trash; Photo › Restore Moved Rejects tries them again. %1: %2</source>
        <translation>
            <numerusform>%Ln file resta dove era stato messo da parte, in _Scartate o nel Cestino; Foto › Ripristina gli scarti spostati riprova a riportarlo. %1: %2</numerusform>
            <numerusform>%Ln file restano dove erano stati messi da parte, in _Scartate o nel Cestino; Foto › Ripristina gli scarti spostati riprova a riportarli. %1: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files are no longer where they were set aside, in _Scartate or in the Trash, and cannot be brought back. %1: %2</source>
        <translation>
            <numerusform>%Ln file non è più dove era stato messo da parte, in _Scartate o nel Cestino, e non può tornare al suo posto. %1: %2</numerusform>
            <numerusform>%Ln file non sono più dove erano stati messi da parte, in _Scartate o nel Cestino, e non possono tornare al loro posto. %1: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were changed since they were set aside and stay there, in _Scartate or in the Trash; move them back by hand if you want them. %1: %2</source>
        <translation>
            <numerusform>%Ln file è stato modificato dopo essere stato messo da parte e resta lì, in _Scartate o nel Cestino; se lo vuoi, riportalo a mano. %1: %2</numerusform>
            <numerusform>%Ln file sono stati modificati dopo essere stati messi da parte e restano lì, in _Scartate o nel Cestino; se li vuoi, riportali a mano. %1: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1”: no longer where it was set aside</source>
        <translation>“%1”: non è più dove era stato messo da parte</translation>
    </message>
    <message>
        <source>“%1”: changed since it was set aside</source>
        <translation>“%1”: modificato dopo essere stato messo da parte</translation>
    </message>
    <message>
        <source>“%1”: cannot be reached; its disk may not be connected</source>
        <translation>“%1”: non raggiungibile; forse il suo disco non è collegato</translation>
    </message>
</context>
<context>
    <name>corvane::DiscardQuestion</name>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1”. Set them aside?</source>
        <translation>
            <numerusform>C’è %Ln foto scartata in “%1”. Metterla da parte?</numerusform>
            <numerusform>Ci sono %Ln foto scartate in “%1”. Metterle da parte?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1” (%2 files, RAW+JPEG twins included). Set them aside?</source>
        <translation>
            <numerusform>C’è %Ln foto scartata in “%1” (%2 file, gemelli RAW+JPEG compresi). Metterla da parte?</numerusform>
            <numerusform>Ci sono %Ln foto scartate in “%1” (%2 file, gemelli RAW+JPEG compresi). Metterle da parte?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo). Set them aside?</source>
        <translation>
            <numerusform>C’è %Ln foto scartata in “%1” (%2 file scartati, una coppia RAW+JPEG contata come una foto). Metterla da parte?</numerusform>
            <numerusform>Ci sono %Ln foto scartate in “%1” (%2 file scartati, una coppia RAW+JPEG contata come una foto). Metterle da parte?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo; %3 files with their twins). Set them aside?</source>
        <translation>
            <numerusform>C’è %Ln foto scartata in “%1” (%2 file scartati, una coppia RAW+JPEG contata come una foto; %3 file con i gemelli). Metterla da parte?</numerusform>
            <numerusform>Ci sono %Ln foto scartate in “%1” (%2 file scartati, una coppia RAW+JPEG contata come una foto; %3 file con i gemelli). Metterle da parte?</numerusform>
        </translation>
    </message>
    <message>
        <source>Move to _Scartate</source>
        <translation>Sposta in _Scartate</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Sposta nel Cestino</translation>
    </message>
    <message>
        <source>Leave Them</source>
        <translation>Lasciale dove sono</translation>
    </message>
    <message numerus="yes">
        <source>They go into the _Scartate folder next to the photos, or into the Trash, together with their RAW+JPEG twins and XMP files. Ctrl+Z or Photo › Restore Moved Rejects brings them back. Nothing is ever deleted for good.</source>
        <translation>
            <numerusform>Finisce nella cartella _Scartate accanto alle foto, o nel Cestino, insieme ai suoi gemelli RAW+JPEG e ai file XMP. Ctrl+Z o Foto › Ripristina gli scarti spostati la riporta indietro. Non si cancella mai nulla per sempre.</numerusform>
            <numerusform>Finiscono nella cartella _Scartate accanto alle foto, o nel Cestino, insieme ai gemelli RAW+JPEG e ai file XMP. Ctrl+Z o Foto › Ripristina gli scarti spostati le riporta indietro. Non si cancella mai nulla per sempre.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them don’t say which file they were (rejected with an earlier version of Tessora, or read from an XMP): check that they are the photos you rejected.</source>
        <translation>
            <numerusform>%Ln di queste non dice di quale file si trattasse (scartata con una versione precedente di Tessora, o letta da un XMP): controlla che sia proprio la foto che hai scartato.</numerusform>
            <numerusform>%Ln di queste non dicono di quale file si trattasse (scartate con una versione precedente di Tessora, o lette da un XMP): controlla che siano proprio le foto che hai scartato.</numerusform>
        </translation>
    </message>
    <message>
        <source>It doesn’t say which file it was (rejected with an earlier version of Tessora, or read from an XMP): check that it is the photo you rejected.</source>
        <translation>Non dice di quale file si trattasse (scartata con una versione precedente di Tessora, o letta da un XMP): controlla che sia proprio la foto che hai scartato.</translation>
    </message>
    <message>
        <source>Remember for this folder</source>
        <translation>Ricorda per questa cartella</translation>
    </message>
</context>
<context>
    <name>corvane::FilterControl</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 di %2</translation>
    </message>
    <message>
        <source>Photos shown, of all the photos in the folder</source>
        <translation>Foto mostrate, su tutte quelle della cartella</translation>
    </message>
    <message>
        <source>Advanced search is on: criteria or a name list (Ctrl+F)</source>
        <translation>Ricerca avanzata attiva: criteri o elenco di nomi (Ctrl+F)</translation>
    </message>
    <message>
        <source>Reading the photo details for the search</source>
        <translation>Lettura dei dati delle foto per la ricerca</translation>
    </message>
    <message>
        <source>Turn the filter on or off (Ctrl+L)</source>
        <translation>Attiva o disattiva il filtro (Ctrl+L)</translation>
    </message>
    <message>
        <source>No stars</source>
        <translation>Nessuna stella</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n stella</numerusform>
            <numerusform>%n stelle</numerusform>
        </translation>
    </message>
    <message>
        <source>No color</source>
        <translation>Nessun colore</translation>
    </message>
    <message>
        <source>Picks</source>
        <translation>Scelte</translation>
    </message>
    <message>
        <source>Unflagged</source>
        <translation>Senza contrassegno</translation>
    </message>
    <message>
        <source>Rejects</source>
        <translation>Scartate</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Azzera il filtro</translation>
    </message>
</context>
<context>
    <name>corvane::FolderMessageView</name>
    <message>
        <source>The photos are in subfolders</source>
        <translation>Le foto sono nelle sottocartelle</translation>
    </message>
    <message>
        <source>Open one, or show the photos of all of them together.</source>
        <translation>Aprine una, oppure mostra insieme le foto di tutte.</translation>
    </message>
    <message>
        <source>Shows the photos of all the subfolders in this tab</source>
        <translation>Mostra in questa scheda le foto di tutte le sottocartelle</translation>
    </message>
    <message>
        <source>No photos in %1</source>
        <translation>Nessuna foto in %1</translation>
    </message>
    <message>
        <source>Choose another folder with File › Open Folder…</source>
        <translation>Scegli un’altra cartella con File › Apri cartella…</translation>
    </message>
    <message>
        <source>This photo can&apos;t be read</source>
        <translation>Questa foto non si può leggere</translation>
    </message>
    <message>
        <source>%1 may be damaged or still being copied. Use the arrows to go on.</source>
        <translation>%1 potrebbe essere danneggiata o ancora in copia. Usa le frecce per andare avanti.</translation>
    </message>
    <message>
        <source>This photo is no longer in its folder</source>
        <translation>Questa foto non è più nella sua cartella</translation>
    </message>
    <message>
        <source>%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.</source>
        <translation>%1 è stata spostata, rinominata o eliminata dopo l’apertura della sua cartella. Usa le frecce per andare avanti.</translation>
    </message>
    <message>
        <source>The folder is no longer available</source>
        <translation>La cartella non è più disponibile</translation>
    </message>
    <message>
        <source>Is the card or disk still connected? %1</source>
        <translation>La scheda o il disco sono ancora collegati? %1</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>Show All (%1)</source>
        <translation>Mostra tutte (%1)</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Mostra tutte</translation>
    </message>
</context>
<context>
    <name>corvane::HistogramView</name>
    <message>
        <source>No preview</source>
        <translation>Nessuna anteprima</translation>
    </message>
    <message>
        <source>No preview yet</source>
        <translation>Anteprima non ancora disponibile</translation>
    </message>
    <message>
        <source>Shadows %1</source>
        <translation>Ombre %1</translation>
    </message>
    <message>
        <source>Highlights %1</source>
        <translation>Luci %1</translation>
    </message>
</context>
<context>
    <name>corvane::InspectorRow</name>
    <message>
        <source>Taken</source>
        <translation>Scattata</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>Diaframma</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Exposure compensation</source>
        <translation>Compensazione esposizione</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>Lunghezza focale</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Metering</source>
        <translation>Misurazione</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>Bilanciamento del bianco</translation>
    </message>
    <message>
        <source>Corrected time</source>
        <translation>Ora corretta</translation>
    </message>
    <message>
        <source>Clock offset</source>
        <translation>Scarto dell’orologio</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Numero di serie</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Obiettivo</translation>
    </message>
    <message>
        <source>Lens serial number</source>
        <translation>Numero di serie dell’obiettivo</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensioni</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>Dimensione del file</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Color profile</source>
        <translation>Profilo colore</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientamento</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificato</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordinate</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitudine</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direzione</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Didascalia</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autore</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Parole chiave</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Città</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Luogo</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Normal program</source>
        <translation>Programma normale</translation>
    </message>
    <message>
        <source>Aperture priority</source>
        <translation>Priorità di diaframma</translation>
    </message>
    <message>
        <source>Shutter priority</source>
        <translation>Priorità di tempi</translation>
    </message>
    <message>
        <source>Creative</source>
        <translation>Creativo</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Azione</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Ritratto</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paesaggio</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Center-weighted</source>
        <translation>Media ponderata al centro</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Spot</translation>
    </message>
    <message>
        <source>Multi-spot</source>
        <translation>Multi-spot</translation>
    </message>
    <message>
        <source>Multi-segment</source>
        <translation>Valutativa</translation>
    </message>
    <message>
        <source>Partial</source>
        <translation>Parziale</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>Rotated 180°</source>
        <translation>Ruotata di 180°</translation>
    </message>
    <message>
        <source>Rotated 90° right</source>
        <translation>Ruotata di 90° a destra</translation>
    </message>
    <message>
        <source>Rotated 90° left</source>
        <translation>Ruotata di 90° a sinistra</translation>
    </message>
    <message>
        <source>Mirrored</source>
        <translation>Specchiata</translation>
    </message>
    <message>
        <source>Fired</source>
        <translation>Scattato</translation>
    </message>
    <message>
        <source>Did not fire</source>
        <translation>Non scattato</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>%1 compared to the camera's clock</source>
        <translation>%1 rispetto all’orologio della fotocamera</translation>
    </message>
</context>
<context>
    <name>corvane::InspectorView</name>
    <message>
        <source>No photo selected</source>
        <translation>Nessuna foto selezionata</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Istogramma</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Valutazione</translation>
    </message>
    <message>
        <source>Shooting</source>
        <translation>Scatto</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Fotocamera</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Posizione</translation>
    </message>
    <message>
        <source>IPTC</source>
        <translation>IPTC</translation>
    </message>
    <message>
        <source>Open in Maps</source>
        <translation>Apri nella mappa</translation>
    </message>
    <message>
        <source>All Metadata</source>
        <translation>Tutti i metadati</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Adatta</translation>
    </message>
    <message>
        <source>Open a photo to zoom</source>
        <translation>Apri una foto per ingrandirla</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n stella</numerusform>
            <numerusform>%n stelle</numerusform>
        </translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Scelta</translation>
    </message>
    <message>
        <source>Unflagged</source>
        <translation>Senza contrassegno</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Scartata</translation>
    </message>
    <message>
        <source>%1 photos selected</source>
        <translation>%1 foto selezionate</translation>
    </message>
    <message>
        <source>No map application or web browser opened the place.</source>
        <translation>Nessuna applicazione di mappe né browser ha aperto il luogo.</translation>
    </message>
    <message>
        <source>Copy the address below into a web browser to see the place on a map.</source>
        <translation>Copia l’indirizzo qui sotto in un browser per vedere il luogo su una mappa.</translation>
    </message>
</context>
<context>
    <name>corvane::GuideBook</name>
    <message>
        <source>Corvane Tessora is for choosing the photos of a shoot, fast. You look at them one by one and give them stars, colors, picks and rejects; the marks go into the XMP files that Lightroom, darktable and digiKam read, and the photos themselves are never changed.</source>
        <translation>Corvane Tessora serve a scegliere le foto di un servizio, in fretta. Le guardi una per una e dai loro stelle, colori, scelte e scarti; i segni vanno nei file XMP che leggono Lightroom, darktable e digiKam, e le foto non vengono mai modificate.</translation>
    </message>
    <message>
        <source>**Open the folder.** Click it in the sidebar, drag it onto the window or choose File › **Open Folder…** (%1). A memory card works too, before you import.</source>
        <translation>**Apri la cartella.** Fai clic nella barra laterale, trascinala sulla finestra o scegli File › **Apri cartella…** (%1). Va bene anche una scheda di memoria, prima dell’importazione.</translation>
    </message>
    <message>
        <source>**Look.** The grid shows every photo. Space or Return opens the selected one big; the arrows go to the next.</source>
        <translation>**Guarda.** La griglia mostra tutte le foto. Spazio o Invio aprono in grande quella selezionata; le frecce passano alla successiva.</translation>
    </message>
    <message>
        <source>**Rate.** 1–5 for stars, 6–9 for colors, P to pick, X to reject. Hold Shift to rate and move on in one go.</source>
        <translation>**Valuta.** 1–5 per le stelle, 6–9 per i colori, P per scegliere, X per scartare. Tieni premuto Shift per valutare e andare avanti in un colpo solo.</translation>
    </message>
    <message>
        <source>**Go on in your catalog.** The marks of the RAW files are already in their XMP sidecars: import the folder, or drag the photos you want out of the grid.</source>
        <translation>**Continua nel tuo catalogo.** I segni dei file RAW sono già nei loro file XMP: importa la cartella, oppure trascina fuori dalla griglia le foto che vuoi.</translation>
    </message>
    <message>
        <source>Esc always goes back one level, from the photo to the grid, and never closes anything. %1 undoes every rating.</source>
        <translation>Esc torna sempre indietro di un livello, dalla foto alla griglia, e non chiude mai nulla. %1 annulla ogni valutazione.</translation>
    </message>
    <message>
        <source>A folder open in the grid, with its parts numbered.</source>
        <translation>Una cartella aperta nella griglia, con le sue parti numerate.</translation>
    </message>
    <message>
        <source>GuideWindow-en</source>
        <translation>GuideWindow-it</translation>
    </message>
    <message>
        <source>**Sidebar.** Quick search at the top, then your disks and memory cards with their folders, and your favorites.</source>
        <translation>**Barra laterale.** In alto la ricerca rapida, poi i tuoi dischi e le schede di memoria con le loro cartelle, e i tuoi preferiti.</translation>
    </message>
    <message>
        <source>**Sort and filter.** On the left the order of the photos, on the right the filter by stars, colors, picks and rejects.</source>
        <translation>**Ordine e filtro.** A sinistra l’ordine delle foto, a destra il filtro per stelle, colori, scelte e scarti.</translation>
    </message>
    <message>
        <source>**Tabs.** One per open folder, with how many photos it has. **+** opens another one.</source>
        <translation>**Schede.** Una per ogni cartella aperta, con quante foto contiene. **+** ne apre un’altra.</translation>
    </message>
    <message>
        <source>**Grid.** The thumbnails with their marks underneath. The photo opens big in the same place.</source>
        <translation>**Griglia.** Le miniature con i loro segni sotto. La foto si apre in grande nello stesso posto.</translation>
    </message>
    <message>
        <source>**Bottom bar.** The counter, the state of the XMP files and the size of the thumbnails.</source>
        <translation>**Barra in basso.** Il contatore, lo stato dei file XMP e la dimensione delle miniature.</translation>
    </message>
    <message>
        <source>**Inspector.** The active photo: zoom, histogram, rating and all its details (%1).</source>
        <translation>**Informazioni.** La foto attiva: zoom, istogramma, valutazione e tutti i suoi dettagli (%1).</translation>
    </message>
    <message>
        <source>**Toolbar.** The guide and the button that shows or hides the inspector.</source>
        <translation>**Barra degli strumenti.** La guida e il pulsante che mostra o nasconde il pannello delle informazioni.</translation>
    </message>
    <message>
        <source>Under **Disks** are this computer, external and network disks and memory cards. The arrow shows a folder&apos;s subfolders; a click on the folder (or Return) opens it.</source>
        <translation>Sotto **Dischi** ci sono questo computer, i dischi esterni e di rete e le schede di memoria. La freccia mostra le sottocartelle di una cartella; un clic sulla cartella (o Invio) la apre.</translation>
    </message>
    <message>
        <source>A memory card appears as soon as you insert it, already unfolded, and disappears when you eject it.</source>
        <translation>Una scheda di memoria compare appena la inserisci, già aperta, e sparisce quando la espelli.</translation>
    </message>
    <message>
        <source>**Favorites:** drag the folders you use most here, and drag them again to change their order. A right-click on any folder offers **Add to Favorites**, **Remove from Favorites** and **Show in File Manager**.</source>
        <translation>**Preferiti:** trascina qui le cartelle che usi di più, e trascinale di nuovo per cambiarne l’ordine. Un clic destro su qualsiasi cartella offre **Aggiungi ai preferiti**, **Togli dai preferiti** e **Mostra nel gestore file**.</translation>
    </message>
    <message>
        <source>Drag a folder or a photo onto the start screen, or open it from the file manager with Open With › Corvane Tessora. A photo opens its whole folder, on that photo.</source>
        <translation>Trascina una cartella o una foto sulla schermata iniziale, oppure aprila dal gestore file con Apri con › Corvane Tessora. Una foto apre tutta la sua cartella, su quella foto.</translation>
    </message>
    <message>
        <source>With no tab open, the start screen shows the last folders, with how many photos each has.</source>
        <translation>Senza schede aperte, la schermata iniziale mostra le ultime cartelle, con quante foto contiene ciascuna.</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Schede</translation>
    </message>
    <message>
        <source>Every folder opens in its own tab, and the tabs come back when you reopen the app. Opening a folder that is already open goes to its tab. Drag the tabs to reorder them; %1 and %2 move between them, %3 to %4 jump to one (%4 is always the last).</source>
        <translation>Ogni cartella si apre in una scheda sua, e le schede tornano quando riapri l’app. Aprire una cartella già aperta porta alla sua scheda. Trascina le schede per riordinarle; %1 e %2 passano dall’una all’altra, da %3 a %4 si salta a una (%4 è sempre l’ultima).</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Livelli</translation>
    </message>
    <message>
        <source>Inside a tab there are two levels, the **grid** and the **photo**. Space, Return or a double click go down to the photo; **Esc** goes back up one level at a time (from 100% to the fitted photo, from the photo to the grid). In the grid Esc does nothing, so a folder is never closed by mistake.</source>
        <translation>Dentro una scheda ci sono due livelli, la **griglia** e la **foto**. Spazio, Invio o un doppio clic scendono alla foto; **Esc** risale un livello alla volta (dal 100% alla foto adattata, dalla foto alla griglia). Nella griglia Esc non fa nulla, così una cartella non si chiude mai per sbaglio.</translation>
    </message>
    <message>
        <source>File › **Close Tab** (%1) goes back to the grid from the photo, and closes the tab from the grid. In the photo, the folder name at the top also goes back to the grid.</source>
        <translation>File › **Chiudi scheda** (%1) torna alla griglia dalla foto, e chiude la scheda dalla griglia. Nella foto, anche il nome della cartella in alto riporta alla griglia.</translation>
    </message>
    <message>
        <source>Subfolders</source>
        <translation>Sottocartelle</translation>
    </message>
    <message>
        <source>When the photos are in subfolders the app says so and offers **Show All**: the photos of every subfolder in one grid. View › **Include Subfolders** turns it on and off for the tab; the _Scartate folder is never included.</source>
        <translation>Quando le foto sono in sottocartelle l’app lo dice e offre **Mostra tutte**: le foto di tutte le sottocartelle in una sola griglia. Vista › **Includi le sottocartelle** lo attiva e disattiva per la scheda; la cartella _Scartate non è mai inclusa.</translation>
    </message>
    <message>
        <source>The grid shows the folder&apos;s photos as they came off the card: RAW, JPEG, HEIC, TIFF and PNG. The RAW and the JPEG of one shot sit side by side, the RAW first.</source>
        <translation>La griglia mostra le foto della cartella come sono uscite dalla scheda: RAW, JPEG, HEIC, TIFF e PNG. Il RAW e il JPEG dello stesso scatto stanno uno accanto all’altro, prima il RAW.</translation>
    </message>
    <message>
        <source>**Arrows** move the selection. Shift with an arrow, Shift-click and Ctrl-click select several photos, %1 all of them; Home, End, Page Up and Page Down work too.</source>
        <translation>Le **frecce** spostano la selezione. Shift con una freccia, Shift-clic e Ctrl-clic selezionano più foto, %1 tutte; funzionano anche Home, Fine, Pag su e Pag giù.</translation>
    </message>
    <message>
        <source>**Space**, **Return** or a double click open the selected photo big.</source>
        <translation>**Spazio**, **Invio** o un doppio clic aprono in grande la foto selezionata.</translation>
    </message>
    <message>
        <source>**Thumbnail size:** the slider at the bottom right, or View › **Larger Thumbnails** (%1) and **Smaller Thumbnails** (%2).</source>
        <translation>**Dimensione delle miniature:** il cursore in basso a destra, oppure Vista › **Miniature più grandi** (%1) e **Miniature più piccole** (%2).</translation>
    </message>
    <message>
        <source>Under each thumbnail are the file name and the marks. A rejected photo is dimmed, with a red cross.</source>
        <translation>Sotto ogni miniatura ci sono il nome del file e i segni. Una foto scartata è attenuata, con una croce rossa.</translation>
    </message>
    <message>
        <source>**Right-click** a photo for the same commands as the Photo menu: stars, colors, pick, reject and stacks.</source>
        <translation>**Clic destro** su una foto per gli stessi comandi del menu Foto: stelle, colori, scelta, scarto e gruppi.</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordine</translation>
    </message>
    <message>
        <source>The **Sort** menu at the top left (also View › **Sort By**) orders the tab&apos;s photos by Capture Time, File Name, Modification Date, Camera Body, Rating or File Type, ascending or descending. Every tab remembers its own. Capture time is the default, corrected with each camera&apos;s clock (see **Shooting time and camera clocks**).</source>
        <translation>Il menu **Ordine** in alto a sinistra (anche Vista › **Ordina per**) ordina le foto della scheda per Ora di scatto, Nome file, Data di modifica, Corpo macchina, Valutazione o Tipo di file, in ordine crescente o decrescente. Ogni scheda ricorda il suo. L’ora di scatto è l’ordine predefinito, corretta con l’orologio di ogni fotocamera (vedi **Ora di scatto e orologi delle fotocamere**).</translation>
    </message>
    <message>
        <source>Dragging photos out</source>
        <translation>Trascinare fuori le foto</translation>
    </message>
    <message>
        <source>Drag the selected photos to the file manager, the desktop, an image editor or your catalog&apos;s import window. They are always copied, never moved, and every RAW takes its XMP sidecar along.</source>
        <translation>Trascina le foto selezionate nel gestore file, sulla scrivania, in un programma di fotoritocco o nella finestra di importazione del tuo catalogo. Vengono sempre copiate, mai spostate, e ogni RAW porta con sé il suo file XMP.</translation>
    </message>
    <message>
        <source>The photo big, fitted to the window. The arrows go to the previous photo (← ↑) and the next one (→ ↓), and the grid follows. The marks are always visible at the bottom centre.</source>
        <translation>La foto in grande, adattata alla finestra. Le frecce vanno alla foto precedente (← ↑) e alla successiva (→ ↓), e la griglia le segue. I segni sono sempre visibili in basso al centro.</translation>
    </message>
    <message>
        <source>Zooming</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>**Z:** the photo at 100% (one photo pixel per screen pixel) inside the window. Drag to move around; the arrows stay at 100%. Z again, or Esc, goes back to **Fit**.</source>
        <translation>**Z:** la foto al 100% (un pixel della foto per ogni pixel dello schermo) dentro la finestra. Trascina per spostarti; le frecce restano al 100%. Z di nuovo, o Esc, torna ad **Adatta**.</translation>
    </message>
    <message>
        <source>**Shift+Z:** the zoom chosen in the menu at the bottom left: Fit, 25%, 50%, 100%, 200% or 400%.</source>
        <translation>**Shift+Z:** lo zoom scelto nel menu in basso a sinistra: Adatta, 25%, 50%, 100%, 200% o 400%.</translation>
    </message>
    <message>
        <source>**Space (hold):** the same zoom while you hold it; let go and you&apos;re back.</source>
        <translation>**Spazio (tenuto premuto):** lo stesso zoom finché lo tieni premuto; lascialo e torni com’eri.</translation>
    </message>
    <message>
        <source>**Click and hold:** a loupe at 100% under the pointer.</source>
        <translation>**Clic tenuto premuto:** una lente al 100% sotto il puntatore.</translation>
    </message>
    <message>
        <source>**Pinch** on the touchpad, or the slider in the inspector, from 10% to 400%.</source>
        <translation>**Pizzica** sul touchpad, oppure usa il cursore nel pannello delle informazioni, dal 10% al 400%.</translation>
    </message>
    <message>
        <source>The menu starts from Preferences › **Zoom start** at every launch (100%, unless you change it).</source>
        <translation>A ogni avvio il menu parte da Preferenze › **Zoom iniziale** (100%, se non lo cambi).</translation>
    </message>
    <message>
        <source>Sharp at 100%</source>
        <translation>Nitida al 100%</translation>
    </message>
    <message>
        <source>The app first shows the preview inside the file, which is immediate. When you zoom in and stay on a photo, it develops the RAW in the background and swaps in the sharp version. Holding an arrow down develops nothing: only the photo you stop on.</source>
        <translation>L’app mostra prima l’anteprima contenuta nel file, che è immediata. Quando ingrandisci e ti fermi su una foto, sviluppa il RAW in background e lo sostituisce con la versione nitida. Tenendo premuta una freccia non sviluppa nulla: solo la foto su cui ti fermi.</translation>
    </message>
    <message>
        <source>**I** shows the position of the photo, the preview in use and how long the photo took to appear.</source>
        <translation>**I** mostra la posizione della foto, l’anteprima in uso e quanto ci ha messo la foto ad apparire.</translation>
    </message>
    <message>
        <source>A photo that cannot be read shows a message, and the arrows keep working. When the disk is removed while the folder is open, the app says so and offers **Try Again**.</source>
        <translation>Una foto che non si riesce a leggere mostra un messaggio, e le frecce continuano a funzionare. Se il disco viene tolto mentre la cartella è aperta, l’app lo dice e offre **Riprova**.</translation>
    </message>
    <message>
        <source>The keys are Lightroom&apos;s. In the grid they apply to every selected photo, in the big photo to the one on screen.</source>
        <translation>I tasti sono quelli di Lightroom. Nella griglia valgono per tutte le foto selezionate, nella foto in grande per quella sullo schermo.</translation>
    </message>
    <message>
        <source>**1–5:** stars. **0** takes them away.</source>
        <translation>**1–5:** stelle. **0** le toglie.</translation>
    </message>
    <message>
        <source>**6, 7, 8, 9:** red, yellow, green, blue; the same key again removes the color. Purple has no key: choose it from the **Photo** menu, the right-click menu or the inspector.</source>
        <translation>**6, 7, 8, 9:** rosso, giallo, verde, blu; lo stesso tasto di nuovo toglie il colore. Il viola non ha un tasto: sceglilo dal menu **Foto**, dal menu del clic destro o dal pannello delle informazioni.</translation>
    </message>
    <message>
        <source>**P** picks, **X** rejects, **U** removes the pick or the reject.</source>
        <translation>**P** sceglie, **X** scarta, **U** toglie la scelta o lo scarto.</translation>
    </message>
    <message>
        <source>Rate and move on</source>
        <translation>Valuta e vai avanti</translation>
    </message>
    <message>
        <source>With Shift, or with Caps Lock on, every rating key also goes to the next photo. Preferences › **Advance automatically after rating**, with its delay, makes it always so; another key during the delay cancels the move. At the last photo it stops.</source>
        <translation>Con Shift, o con il Blocco maiuscole attivo, ogni tasto di valutazione passa anche alla foto successiva. Preferenze › **Avanza automaticamente dopo la valutazione**, con il suo ritardo, lo fa sempre; un altro tasto durante il ritardo annulla lo spostamento. All’ultima foto si ferma.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Edit › **Undo** (%1) and **Redo** (%2) go back step by step through ratings, stack changes, clock corrections and moved rejects, in the order they were made.</source>
        <translation>Modifica › **Annulla** (%1) e **Ripeti** (%2) tornano indietro passo per passo tra valutazioni, modifiche ai gruppi, correzioni degli orologi e scarti spostati, nell’ordine in cui sono stati fatti.</translation>
    </message>
    <message>
        <source>The same marks are in the **Photo** menu (**No Stars**, from ★ to ★★★★★, the colors, **Pick**, **Reject**, **Unflag**) and in the inspector. Every rating is saved at once, so nothing is lost if the computer switches off.</source>
        <translation>Gli stessi segni sono nel menu **Foto** (**Nessuna stella**, da ★ a ★★★★★, i colori, **Scegli**, **Scarta**, **Togli contrassegno**) e nel pannello delle informazioni. Ogni valutazione viene salvata subito, così non si perde nulla se il computer si spegne.</translation>
    </message>
    <message>
        <source>At the bottom of the grid and of the big photo the counter reads like **Viewed 312 of 1,840, kept 87, rejected 140**. It always counts the whole folder, even with the filter on.</source>
        <translation>In fondo alla griglia e alla foto in grande il contatore dice per esempio **Viste 312 di 1.840, tenute 87, scartate 140**. Conta sempre tutta la cartella, anche con il filtro attivo.</translation>
    </message>
    <message>
        <source>**Viewed:** the photos you&apos;ve seen big for at least three tenths of a second. Scrolling through the grid doesn&apos;t count.</source>
        <translation>**Viste:** le foto che hai guardato in grande per almeno tre decimi di secondo. Scorrere la griglia non conta.</translation>
    </message>
    <message>
        <source>**Kept:** the photos with a pick, stars or a color, and not rejected.</source>
        <translation>**Tenute:** le foto con una scelta, delle stelle o un colore, e non scartate.</translation>
    </message>
    <message>
        <source>**Rejected:** the photos marked with X.</source>
        <translation>**Scartate:** le foto segnate con X.</translation>
    </message>
    <message>
        <source>The viewed photos are remembered with the ratings: when you reopen the folder another day, you know where you got to.</source>
        <translation>Le foto viste vengono ricordate insieme alle valutazioni: quando riapri la cartella un altro giorno, sai dove eri arrivato.</translation>
    </message>
    <message>
        <source>The shots of an exposure bracket become one **stack**: one cell in the grid, the frame closest to 0 EV on top, two cards behind it and the label **HDR · 5**. Stacks appear a moment after the folder opens, once the photo details have been read.</source>
        <translation>Gli scatti di una forcella di esposizione diventano un **gruppo**: una sola cella nella griglia, in cima il fotogramma più vicino a 0 EV, due carte dietro e l’etichetta **HDR · 5**. I gruppi compaiono poco dopo l’apertura della cartella, quando i dettagli delle foto sono stati letti.</translation>
    </message>
    <message>
        <source>The bracket is read from the camera data when it is there; otherwise it is deduced from the exposures, and the label says **probable**.</source>
        <translation>La forcella viene letta dai dati della fotocamera quando ci sono; altrimenti viene dedotta dalle esposizioni, e l’etichetta dice **probabile**.</translation>
    </message>
    <message>
        <source>**Return** or a double click opens the stack where it is: the frames line up, marked **HDR 2/5**; **Esc** closes it again. The Photo menu has **Open Stack** and **Close Stack** too.</source>
        <translation>**Invio** o un doppio clic aprono il gruppo dov’è: i fotogrammi si mettono in fila, segnati **HDR 2/5**; **Esc** lo richiude. Il menu Foto ha anche **Apri gruppo** e **Chiudi gruppo**.</translation>
    </message>
    <message>
        <source>A rating on a closed stack applies to all its frames, RAW and JPEG twins included.</source>
        <translation>Una valutazione su un gruppo chiuso vale per tutti i suoi fotogrammi, gemelli RAW e JPEG compresi.</translation>
    </message>
    <message>
        <source>Fixing a stack</source>
        <translation>Correggere un gruppo</translation>
    </message>
    <message>
        <source>Photo › **Split Stack** (%1): every frame becomes a photo of its own again.</source>
        <translation>Foto › **Dividi gruppo** (%1): ogni fotogramma torna a essere una foto a sé.</translation>
    </message>
    <message>
        <source>Photo › **Remove from Stack**: in an open stack, takes the selected frames out.</source>
        <translation>Foto › **Togli dal gruppo**: in un gruppo aperto, toglie i fotogrammi selezionati.</translation>
    </message>
    <message>
        <source>Photo › **Group into Stack** (%1): the selected photos and stacks become one stack.</source>
        <translation>Foto › **Raggruppa** (%1): le foto e i gruppi selezionati diventano un solo gruppo.</translation>
    </message>
    <message>
        <source>Changes are remembered for the folder and %1 undoes them; nothing is written into the photos. View › **Show Stacks** turns the stacks off: every photo on its own again.</source>
        <translation>Le modifiche vengono ricordate per la cartella e %1 le annulla; nelle foto non viene scritto nulla. Vista › **Mostra i gruppi** disattiva i gruppi: ogni foto torna a sé.</translation>
    </message>
    <message>
        <source>Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one direction, are proposed as a **panorama** stack labelled **PANO · 6 · probable**. A panorama is always probable: check it and fix it like an HDR stack.</source>
        <translation>Gli scatti con la stessa esposizione bloccata, a pochi secondi l’uno dall’altro, la cui inquadratura si sposta passo dopo passo in una direzione, vengono proposti come gruppo **panorama** con l’etichetta **PANO · 6 · probabile**. Un panorama è sempre probabile: controllalo e correggilo come un gruppo HDR.</translation>
    </message>
    <message>
        <source>To find them the app compares the small previews inside the files on this computer and sends nothing anywhere. View › **Show Panoramas**, or Preferences › **Propose panoramas**, turns the proposals off.</source>
        <translation>Per trovarli l’app confronta le piccole anteprime contenute nei file su questo computer e non invia nulla a nessuno. Vista › **Mostra i panorami**, o Preferenze › **Proponi i panorami**, disattiva le proposte.</translation>
    </message>
    <message>
        <source>Panoramas and HDR stacks can reach Lightroom as keywords: see **XMP and Lightroom**.</source>
        <translation>I panorami e i gruppi HDR possono arrivare in Lightroom come parole chiave: vedi **XMP e Lightroom**.</translation>
    </message>
    <message>
        <source>By default the photos are in order of **capture time**, hundredths of a second included, so bursts and photos from two cameras fall in their real order. While the times are being read the band says **Reading capture times** with its progress, and the photos not read yet wait at the end.</source>
        <translation>Per impostazione predefinita le foto sono in ordine di **ora di scatto**, centesimi di secondo compresi, così le raffiche e le foto di due fotocamere cadono nel loro ordine reale. Mentre gli orari vengono letti la fascia dice **Lettura degli orari di scatto** con il suo avanzamento, e le foto non ancora lette aspettano in fondo.</translation>
    </message>
    <message>
        <source>Two cameras, two clocks</source>
        <translation>Due fotocamere, due orologi</translation>
    </message>
    <message>
        <source>If a camera&apos;s clock was behind, or still on home time, its photos land in the wrong place. There are two ways to fix it:</source>
        <translation>Se l’orologio di una fotocamera era indietro, o ancora sull’ora di casa, le sue foto finiscono nel posto sbagliato. Ci sono due modi per correggerlo:</translation>
    </message>
    <message>
        <source>Photo › **Align Time…** (also with a right-click): select in the grid two photos of the same moment taken with two cameras and choose which one had the right time; the other camera moves by the difference.</source>
        <translation>Foto › **Allinea orario…** (anche con il clic destro): seleziona nella griglia due foto dello stesso momento scattate con due fotocamere e scegli quale aveva l’ora giusta; l’altra fotocamera si sposta della differenza.</translation>
    </message>
    <message>
        <source>Photo › **Camera Clocks…** (%1): the app looks for the same scene taken with different cameras and proposes how far apart their clocks are, with how much to trust it and the two photos to compare. It also tells a time zone from a clock that was off. **Accept**, **Correct…** by hand, or **Ignore**.</source>
        <translation>Foto › **Orologi delle fotocamere…** (%1): l’app cerca la stessa scena ripresa con fotocamere diverse e propone di quanto sono sfasati i loro orologi, con quanto fidarsi e le due foto da confrontare. Riconosce anche un fuso orario da un orologio sbagliato. **Accetta**, **Correggi…** a mano, oppure **Ignora**.</translation>
    </message>
    <message>
        <source>When a good proposal is waiting, a discreet **Clock proposal for…** appears next to the Sort menu. Nothing is ever applied on its own.</source>
        <translation>Quando c’è una buona proposta in attesa, accanto al menu Ordine compare un discreto **Proposta di orologio per…**. Non viene mai applicato nulla da solo.</translation>
    </message>
    <message>
        <source>The corrections are shared with Corvane Velisto: a clock aligned in one app is aligned in the other. Only the order and the times shown change; photos and XMP files are never modified. %1 undoes them, and Preferences › **Camera Bodies** shows and resets them.</source>
        <translation>Le correzioni sono condivise con Corvane Velisto: un orologio allineato in un’app è allineato anche nell’altra. Cambiano solo l’ordine e gli orari mostrati; le foto e i file XMP non vengono mai modificati. %1 le annulla, e Preferenze › **Corpi macchina** le mostra e le azzera.</translation>
    </message>
    <message>
        <source>The filter is in the band above the tabs, on the right: stars (none, 1★ to 5★), colors (and no color), picks, unflagged, rejects. A click turns a value on or off.</source>
        <translation>Il filtro è nella fascia sopra le schede, a destra: stelle (nessuna, da 1★ a 5★), colori (e nessun colore), scelte, senza contrassegno, scarti. Un clic attiva o disattiva un valore.</translation>
    </message>
    <message>
        <source>Within a group one value is enough, across groups all must match: **4★** and **5★** with the pick show the photos with four or five stars that are also picked. Next to the filter is the number shown, such as **87 of 1,840**.</source>
        <translation>Dentro un gruppo di valori ne basta uno, tra gruppi diversi devono valere tutti: **4★** e **5★** con la scelta mostrano le foto con quattro o cinque stelle che sono anche scelte. Accanto al filtro c’è il numero di foto mostrate, per esempio **87 di 1.840**.</translation>
    </message>
    <message>
        <source>View › **Turn Filter Off** (%1) shows everything again but keeps your choices: %1 brings them back.</source>
        <translation>Vista › **Disattiva il filtro** (%1) mostra di nuovo tutto ma tiene le tue scelte: %1 le riporta.</translation>
    </message>
    <message>
        <source>View › **Clear Filter** removes the filter and the search together.</source>
        <translation>Vista › **Azzera il filtro** toglie insieme il filtro e la ricerca.</translation>
    </message>
    <message>
        <source>In the big photo the arrows move only among the photos that pass; **Filter on** at the bottom reminds you.</source>
        <translation>Nella foto in grande le frecce si muovono solo tra le foto che passano il filtro; **Filtro attivo** in basso te lo ricorda.</translation>
    </message>
    <message>
        <source>Quick search</source>
        <translation>Ricerca rapida</translation>
    </message>
    <message>
        <source>The field at the top of the sidebar (Edit › **Quick Search**, %1) finds the photos whose name, title, caption, keywords, author, place, camera or lens contain all the typed words; upper case and accents do not matter.</source>
        <translation>Il campo in cima alla barra laterale (Modifica › **Ricerca rapida**, %1) trova le foto il cui nome, titolo, didascalia, parole chiave, autore, luogo, fotocamera od obiettivo contengono tutte le parole scritte; maiuscole e accenti non contano.</translation>
    </message>
    <message>
        <source>Advanced search</source>
        <translation>Ricerca avanzata</translation>
    </message>
    <message>
        <source>Edit › **Advanced Search…** (%1) has two parts:</source>
        <translation>Modifica › **Ricerca avanzata…** (%1) ha due parti:</translation>
    </message>
    <message>
        <source>**Name List:** paste the names the client chose (from a client gallery or an e-mail). Commas, spaces, quotes and extensions do not matter, and a number alone finds the photo whose name ends with it. The app says how many it found and which names are not in the folder. **Show Only** shows them; **Show and Assign** also gives them stars, a color or a pick, in one step that can be undone.</source>
        <translation>**Elenco di nomi:** incolla i nomi scelti dal cliente (da una galleria per clienti o da un’e-mail). Virgole, spazi, virgolette ed estensioni non contano, e un numero da solo trova la foto il cui nome finisce con quel numero. L’app dice quante ne ha trovate e quali nomi non sono nella cartella. **Mostra solo** le mostra; **Mostra e assegna** dà loro anche stelle, un colore o una scelta, in un solo passo che si può annullare.</translation>
    </message>
    <message>
        <source>**Criteria:** camera, lens, from and to a date and time, ISO and focal length. A photo without that detail doesn&apos;t pass.</source>
        <translation>**Criteri:** fotocamera, obiettivo, da e fino a una data e ora, ISO e lunghezza focale. Una foto senza quel dettaglio non passa.</translation>
    </message>
    <message>
        <source>**Clear Search** turns them off. While they&apos;re on, an icon in the band reminds you.</source>
        <translation>**Azzera la ricerca** le disattiva. Finché sono attive, un’icona nella fascia te lo ricorda.</translation>
    </message>
    <message>
        <source>The panel on the right (View › **Show Inspector**, %1, or the **Inspector** button at the top right) shows the active photo: in the grid the selected one, in the big photo the one on screen. At the next launch it is open or closed as you left it.</source>
        <translation>Il pannello a destra (Vista › **Mostra le informazioni**, %1, o il pulsante **Informazioni** in alto a destra) mostra la foto attiva: nella griglia quella selezionata, nella foto in grande quella sullo schermo. Al prossimo avvio è aperto o chiuso come l’hai lasciato.</translation>
    </message>
    <message>
        <source>**At the top:** the file name and the shot in one line.</source>
        <translation>**In alto:** il nome del file e lo scatto in una riga.</translation>
    </message>
    <message>
        <source>**Zoom:** **Fit**, **100%** and a slider from 10% to 400%, for the big photo.</source>
        <translation>**Zoom:** **Adatta**, **100%** e un cursore dal 10% al 400%, per la foto in grande.</translation>
    </message>
    <message>
        <source>**Histogram:** red, green, blue and brightness, as in Lightroom, with how much is clipped in the shadows and in the highlights.</source>
        <translation>**Istogramma:** rosso, verde, blu e luminosità, come in Lightroom, con quanto è tagliato nelle ombre e nelle luci.</translation>
    </message>
    <message>
        <source>**Rating:** stars, the five colors (purple too) and **Pick**, **Unflagged**, **Reject**.</source>
        <translation>**Valutazione:** stelle, i cinque colori (anche il viola) e **Scegli**, **Senza contrassegno**, **Scarta**.</translation>
    </message>
    <message>
        <source>**Shooting, Camera, File, Location, IPTC:** only the details the photo really has. With a corrected camera clock, Shooting also shows the corrected time; with GPS, **Open in Maps**.</source>
        <translation>**Scatto, Fotocamera, File, Posizione, IPTC:** solo i dettagli che la foto ha davvero. Con un orologio corretto, Scatto mostra anche l’ora corretta; con il GPS, **Apri in Mappe**.</translation>
    </message>
    <message>
        <source>**All Metadata:** everything in the file, group by group, to select and copy. Closed until you open it.</source>
        <translation>**Tutti i metadati:** tutto quello che c’è nel file, gruppo per gruppo, da selezionare e copiare. Chiuso finché non lo apri.</translation>
    </message>
    <message>
        <source>Click the title of a section to close or open it: Tessora remembers.</source>
        <translation>Fai clic sul titolo di una sezione per chiuderla o aprirla: Tessora se lo ricorda.</translation>
    </message>
    <message>
        <source>Stars, colors, picks and rejects go into the XMP sidecar next to each RAW (DSC01234.xmp), the file that Lightroom, darktable, digiKam and Capture One read. When the sidecar is already there (with your catalog&apos;s adjustments, say) only the rating, the label and the flag change, and everything else stays as it was.</source>
        <translation>Stelle, colori, scelte e scarti vanno nel file XMP accanto a ogni RAW (DSC01234.xmp), il file che leggono Lightroom, darktable, digiKam e Capture One. Se il file XMP c’è già (con le regolazioni del tuo catalogo, per esempio) cambiano solo la valutazione, l’etichetta e il contrassegno, e tutto il resto rimane com’era.</translation>
    </message>
    <message>
        <source>The writing happens in the background. The bottom bar says **XMP: all written**, or how many are still being written.</source>
        <translation>La scrittura avviene in background. La barra in basso dice **XMP: tutti scritti**, o quanti sono ancora in scrittura.</translation>
    </message>
    <message>
        <source>If a sidecar can&apos;t be written (a read-only folder, a disk removed), the bar turns orange. The ratings stay in Corvane Tessora all the same.</source>
        <translation>Se un file XMP non si può scrivere (una cartella di sola lettura, un disco tolto), la barra diventa arancione. Le valutazioni restano comunque in Corvane Tessora.</translation>
    </message>
    <message>
        <source>When a folder opens, the app reads the sidecars already there, so photos rated in Lightroom or in another catalog show their marks.</source>
        <translation>Quando si apre una cartella, l’app legge i file XMP già presenti, così le foto valutate in Lightroom o in un altro catalogo mostrano i loro segni.</translation>
    </message>
    <message>
        <source>JPEG, HEIC, TIFF, PNG and DNG keep their XMP inside the file, and the app never writes into the photos, so their ratings stay in Corvane Tessora. A JPEG next to its RAW never overwrites the RAW&apos;s sidecar.</source>
        <translation>JPEG, HEIC, TIFF, PNG e DNG tengono il loro XMP dentro il file, e l’app non scrive mai dentro le foto, quindi le loro valutazioni restano in Corvane Tessora. Un JPEG accanto al suo RAW non sovrascrive mai il file XMP del RAW.</translation>
    </message>
    <message>
        <source>Color label names</source>
        <translation>Nomi delle etichette colore</translation>
    </message>
    <message>
        <source>Lightroom shows a color label only when its name is in Lightroom&apos;s language (Red in English, Rosso in Italian). In Preferences › **Color label names in XMP**, **Automatic** uses the names already in the folder&apos;s XMP files, otherwise the language of the system; or choose **Lightroom in English** or **Lightroom in Italian**.</source>
        <translation>Lightroom mostra un’etichetta colore solo se il suo nome è nella lingua di Lightroom (Red in inglese, Rosso in italiano). In Preferenze › **Nomi delle etichette colore negli XMP**, **Automatico** usa i nomi già presenti nei file XMP della cartella, altrimenti la lingua del sistema; oppure scegli **Lightroom in inglese** o **Lightroom in italiano**.</translation>
    </message>
    <message>
        <source>Importing into Lightroom</source>
        <translation>Importare in Lightroom</translation>
    </message>
    <message>
        <source>Import the folder after choosing, since Lightroom reads the sidecars as it imports. For photos already in the catalog, select them and choose Metadata › **Read Metadata from Files**.</source>
        <translation>Importa la cartella dopo aver scelto, perché Lightroom legge i file XMP durante l’importazione. Per le foto già nel catalogo, selezionale e scegli Metadati › **Leggi metadati dai file**.</translation>
    </message>
    <message>
        <source>Stacks in Lightroom</source>
        <translation>I gruppi in Lightroom</translation>
    </message>
    <message>
        <source>Lightroom does not read stacks from XMP files. With Preferences › **Write stacks to XMP for Lightroom** every RAW of a stack gets a keyword such as Corvane › HDR › HDR-0007 in its sidecar; in Lightroom click the keyword, select the photos and group them into a stack. Other keywords are not touched, and **Remove Corvane Keywords from This Folder** takes the app&apos;s keywords away.</source>
        <translation>Lightroom non legge i gruppi dai file XMP. Con Preferenze › **Scrivi i gruppi negli XMP per Lightroom** ogni RAW di un gruppo riceve nel suo file XMP una parola chiave come Corvane › HDR › HDR-0007; in Lightroom fai clic sulla parola chiave, seleziona le foto e raggruppale in una serie. Le altre parole chiave non vengono toccate, e **Togli le parole chiave Corvane da questa cartella** rimuove quelle dell’app.</translation>
    </message>
    <message>
        <source>When a tab is closed (✕ or %1) or the app quits and the folder has rejected photos, and only then, the app asks a question such as **There are 140 rejected photos in “Tenerife”. Set them aside?**</source>
        <translation>Quando chiudi una scheda (✕ o %1) o esci dall’app e la cartella ha foto scartate, e solo allora, l’app fa una domanda come **Ci sono 140 foto scartate in “Tenerife”. Metterle da parte?**</translation>
    </message>
    <message>
        <source>**Move to _Scartate:** into a _Scartate folder next to the photos.</source>
        <translation>**Sposta in _Scartate:** in una cartella _Scartate accanto alle foto.</translation>
    </message>
    <message>
        <source>**Move to Trash:** into the desktop&apos;s Trash, where you can still recover them.</source>
        <translation>**Sposta nel Cestino:** nel Cestino della scrivania, da cui puoi ancora recuperarle.</translation>
    </message>
    <message>
        <source>**Leave Them** (Esc): everything stays where it is.</source>
        <translation>**Lasciale** (Esc): tutto resta dov’è.</translation>
    </message>
    <message>
        <source>Each photo travels with its RAW+JPEG twin and its XMP files. A photo whose twin was kept stays where it is, and so does one picked again in another catalog after it was rejected. Nothing is ever overwritten and nothing is ever deleted for good.</source>
        <translation>Ogni foto viaggia con il suo gemello RAW+JPEG e con i suoi file XMP. Una foto il cui gemello è stato tenuto resta dov’è, e così una scelta di nuovo in un altro catalogo dopo essere stata scartata. Nulla viene mai sovrascritto e nulla viene mai cancellato per sempre.</translation>
    </message>
    <message>
        <source>**Remember for this folder** applies the same choice next time without asking; Preferences › **Rejected Photos When Closing** lists those folders, to change the choice or forget it.</source>
        <translation>**Ricorda per questa cartella** applica la stessa scelta la volta dopo senza chiedere; Preferenze › **Foto scartate alla chiusura** elenca quelle cartelle, per cambiare la scelta o dimenticarla.</translation>
    </message>
    <message>
        <source>Bringing them back</source>
        <translation>Riportarle indietro</translation>
    </message>
    <message>
        <source>%1 right after brings the photos back. Later, even after a restart, Photo › **Restore Moved Rejects** brings back what was moved from that folder; Photo › **Move Rejected Photos…** asks the same question at any time.</source>
        <translation>%1 subito dopo riporta indietro le foto. Più tardi, anche dopo un riavvio, Foto › **Ripristina gli scarti spostati** riporta ciò che è stato spostato da quella cartella; Foto › **Sposta le foto scartate…** fa la stessa domanda in qualsiasi momento.</translation>
    </message>
    <message>
        <source>Edit › **Preferences…** (%1), from top to bottom:</source>
        <translation>Modifica › **Preferenze…** (%1), dall’alto in basso:</translation>
    </message>
    <message>
        <source>**Hardware accelerator:** faster scaled JPEG decoding, lighter on the computer. Turn it off only if a photo looks strange.</source>
        <translation>**Acceleratore hardware:** decodifica JPEG in scala più veloce, più leggera per il computer. Disattivalo solo se una foto ha un aspetto strano.</translation>
    </message>
    <message>
        <source>**Group bracketed shots into stacks** and **Propose panoramas**.</source>
        <translation>**Raggruppa le forcelle di esposizione** e **Proponi i panorami**.</translation>
    </message>
    <message>
        <source>**Write stacks to XMP for Lightroom**, with the button that removes our keywords from the open folder.</source>
        <translation>**Scrivi i gruppi negli XMP per Lightroom**, con il pulsante che toglie le nostre parole chiave dalla cartella aperta.</translation>
    </message>
    <message>
        <source>**Advance automatically after rating**, with the delay (0 to 2 seconds).</source>
        <translation>**Avanza automaticamente dopo la valutazione**, con il ritardo (da 0 a 2 secondi).</translation>
    </message>
    <message>
        <source>**Zoom start:** where the zoom menu starts at every launch.</source>
        <translation>**Zoom iniziale:** da dove parte il menu dello zoom a ogni avvio.</translation>
    </message>
    <message>
        <source>**Color label names in XMP**.</source>
        <translation>**Nomi delle etichette colore negli XMP**.</translation>
    </message>
    <message>
        <source>**Camera Bodies:** the clock corrections shared with Corvane Velisto, to reset one by one or all together.</source>
        <translation>**Corpi macchina:** le correzioni degli orologi condivise con Corvane Velisto, da azzerare una per una o tutte insieme.</translation>
    </message>
    <message>
        <source>**Rejected Photos When Closing:** the folders with a remembered choice.</source>
        <translation>**Foto scartate alla chiusura:** le cartelle con una scelta ricordata.</translation>
    </message>
    <message>
        <source>**Language:** same as the system, English or Italian. The app reopens to change it; the open folders stay.</source>
        <translation>**Lingua:** come il sistema, inglese o italiano. Per cambiarla l’app si riapre; le cartelle aperte restano.</translation>
    </message>
    <message>
        <source>**Check for updates automatically**, and **Check Now**.</source>
        <translation>**Cerca aggiornamenti automaticamente**, e **Controlla ora**.</translation>
    </message>
    <message>
        <source>Whether this guide opens at launch is decided by **Show at launch**, at the bottom left of the guide.</source>
        <translation>Se questa guida si apre all’avvio lo decide **Mostra all’avvio**, in basso a sinistra nella guida.</translation>
    </message>
    <message>
        <source>The same list is always in Help › **Keyboard Shortcuts**.</source>
        <translation>Lo stesso elenco è sempre in Aiuto › **Scorciatoie da tastiera**.</translation>
    </message>
    <message>
        <source>Tessora is made to keep up with your hand, even on a card with thousands of RAW files, without weighing on the computer.</source>
        <translation>Tessora è fatta per stare al passo con la tua mano, anche su una scheda con migliaia di file RAW, senza appesantire il computer.</translation>
    </message>
    <message>
        <source>The photos are shown from the previews inside the files, at the size of the screen; the RAW is developed only when you zoom in and stay on a photo.</source>
        <translation>Le foto vengono mostrate dalle anteprime contenute nei file, alla dimensione dello schermo; il RAW viene sviluppato solo quando ingrandisci e ti fermi su una foto.</translation>
    </message>
    <message>
        <source>The next photos are prepared while you look at this one. Holding an arrow down does not pile up work: only the photo you stop on is prepared.</source>
        <translation>Le foto successive vengono preparate mentre guardi questa. Tenere premuta una freccia non accumula lavoro: viene preparata solo la foto su cui ti fermi.</translation>
    </message>
    <message>
        <source>The grid asks only for the thumbnails on screen, and a couple of rows above and below.</source>
        <translation>La griglia chiede solo le miniature sullo schermo, e un paio di righe sopra e sotto.</translation>
    </message>
    <message>
        <source>Photo details, stacks and clock proposals are read in the background: you can start rating at once.</source>
        <translation>I dettagli delle foto, i gruppi e le proposte di orologio vengono letti in background: puoi cominciare subito a valutare.</translation>
    </message>
    <message>
        <source>Preferences › **Hardware accelerator**, on by default, makes decoding faster and lighter.</source>
        <translation>Preferenze › **Acceleratore hardware**, attivo di serie, rende la decodifica più veloce e leggera.</translation>
    </message>
    <message>
        <source>Want to see the numbers? In the big photo press **I**: among other things it shows how long the photo took to appear after the key.</source>
        <translation>Vuoi vedere i numeri? Nella foto in grande premi **I**: tra le altre cose mostra quanto ci ha messo la foto ad apparire dopo il tasto.</translation>
    </message>
    <message>
        <source>Still slow on your computer? Tell us with Help › **Report a Problem…** (%1).</source>
        <translation>Ancora lento sul tuo computer? Diccelo con Aiuto › **Segnala un problema…** (%1).</translation>
    </message>
    <message>
        <source>Does Corvane Tessora change my photos?</source>
        <translation>Corvane Tessora modifica le mie foto?</translation>
    </message>
    <message>
        <source>No, it only reads them. The ratings go into the XMP sidecars next to the RAW files and into the app&apos;s own diary. Photos are moved only when you choose to set the rejects aside, and they can always come back.</source>
        <translation>No, le legge soltanto. Le valutazioni vanno nei file XMP accanto ai file RAW e nel diario dell’app. Le foto vengono spostate solo quando scegli di mettere da parte gli scarti, e possono sempre tornare.</translation>
    </message>
    <message>
        <source>Where are my ratings?</source>
        <translation>Dove sono le mie valutazioni?</translation>
    </message>
    <message>
        <source>In Corvane Tessora on this computer: reopen the folder and they are there. For RAW files also in the XMP sidecars, so they travel with the folder to another disk or another computer.</source>
        <translation>In Corvane Tessora su questo computer: riapri la cartella e ci sono. Per i file RAW anche nei file XMP, così viaggiano con la cartella su un altro disco o un altro computer.</translation>
    </message>
    <message>
        <source>Which files does it read?</source>
        <translation>Quali file legge?</translation>
    </message>
    <message>
        <source>RAW from every major brand (Sony, Canon, Nikon, Fujifilm, Panasonic, OM System and Olympus, Pentax, Leica, Hasselblad, Phase One and others), JPEG, HEIC, TIFF and PNG. Videos are not shown yet.</source>
        <translation>I RAW di tutte le marche principali (Sony, Canon, Nikon, Fujifilm, Panasonic, OM System e Olympus, Pentax, Leica, Hasselblad, Phase One e altre), JPEG, HEIC, TIFF e PNG. I video per ora non vengono mostrati.</translation>
    </message>
    <message>
        <source>The stars don&apos;t show up in Lightroom.</source>
        <translation>Le stelle non compaiono in Lightroom.</translation>
    </message>
    <message>
        <source>Lightroom does not read photos already in its catalog again on its own: select them and choose Metadata › **Read Metadata from Files**. For colors check Preferences › **Color label names in XMP**. JPEG files keep their ratings only in the app.</source>
        <translation>Lightroom non rilegge da solo le foto già nel suo catalogo: selezionale e scegli Metadati › **Leggi metadati dai file**. Per i colori controlla Preferenze › **Nomi delle etichette colore negli XMP**. I file JPEG tengono le loro valutazioni solo nell’app.</translation>
    </message>
    <message>
        <source>I set aside a photo by mistake.</source>
        <translation>Ho messo da parte una foto per sbaglio.</translation>
    </message>
    <message>
        <source>Press %1, or choose Photo › **Restore Moved Rejects**: it goes back where it was, with its twin and its XMP files.</source>
        <translation>Premi %1, oppure scegli Foto › **Ripristina gli scarti spostati**: torna dov’era, con il suo gemello e i suoi file XMP.</translation>
    </message>
    <message>
        <source>Does it work with Corvane Velisto?</source>
        <translation>Funziona con Corvane Velisto?</translation>
    </message>
    <message>
        <source>Yes. The camera bodies and their clock corrections are shared: a time aligned in one app is aligned in the other.</source>
        <translation>Sì. I corpi macchina e le correzioni dei loro orologi sono condivisi: un orario allineato in un’app è allineato anche nell’altra.</translation>
    </message>
    <message>
        <source>The app is not in my desktop&apos;s menus.</source>
        <translation>L’app non è nei menu della mia scrivania.</translation>
    </message>
    <message>
        <source>The beta does not come from your distribution&apos;s software store. Once, after building it, run **scripts/install-desktop**: Corvane Tessora then appears among your applications and in Open With.</source>
        <translation>La beta non arriva dal negozio di software della tua distribuzione. Una volta, dopo averla compilata, esegui **scripts/install-desktop**: Corvane Tessora compare allora tra le tue applicazioni e in Apri con.</translation>
    </message>
    <message>
        <source>How do I get a new version?</source>
        <translation>Come ottengo una nuova versione?</translation>
    </message>
    <message>
        <source>Once a day the app looks on %1 for a new beta and tells you when there is one, with the page to download it from. To look right away, choose Help › **Check for Updates…**.</source>
        <translation>Una volta al giorno l’app cerca su %1 una nuova beta e ti avvisa quando c’è, con la pagina da cui scaricarla. Per controllare subito, scegli Aiuto › **Cerca aggiornamenti…**.</translation>
    </message>
    <message>
        <source>How do I report a problem?</source>
        <translation>Come segnalo un problema?</translation>
    </message>
    <message>
        <source>Help › **Report a Problem…** (%1). You read the text before it&apos;s sent and choose whether to include what the app was doing.</source>
        <translation>Aiuto › **Segnala un problema…** (%1). Leggi il testo prima che parta e scegli se includere cosa stava facendo l’app.</translation>
    </message>
    <message>
        <source>Corvane Tessora</source>
        <translation>Corvane Tessora</translation>
    </message>
    <message>
        <source>Corvane-Tessora-Guide.pdf</source>
        <translation>Corvane-Tessora-Guida.pdf</translation>
    </message>
    <message>
        <source>First steps</source>
        <translation>Primi passi</translation>
    </message>
    <message>
        <source>The window</source>
        <translation>La finestra</translation>
    </message>
    <message>
        <source>Disks, folders and favorites</source>
        <translation>Dischi, cartelle e preferiti</translation>
    </message>
    <message>
        <source>The grid</source>
        <translation>La griglia</translation>
    </message>
    <message>
        <source>The viewer</source>
        <translation>La foto in grande</translation>
    </message>
    <message>
        <source>Stars, colors, picks and rejects</source>
        <translation>Stelle, colori, scelte e scarti</translation>
    </message>
    <message>
        <source>Counter and seen photos</source>
        <translation>Contatore e foto viste</translation>
    </message>
    <message>
        <source>HDR stacks</source>
        <translation>Gruppi HDR</translation>
    </message>
    <message>
        <source>Panoramas</source>
        <translation>Panorami</translation>
    </message>
    <message>
        <source>Shooting time and camera clocks</source>
        <translation>Ora di scatto e orologi delle fotocamere</translation>
    </message>
    <message>
        <source>Filter and search</source>
        <translation>Filtro e ricerca</translation>
    </message>
    <message>
        <source>Inspector and histogram</source>
        <translation>Informazioni e istogramma</translation>
    </message>
    <message>
        <source>XMP and Lightroom</source>
        <translation>XMP e Lightroom</translation>
    </message>
    <message>
        <source>Rejected photos on closing</source>
        <translation>Foto scartate alla chiusura</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Scorciatoie da tastiera</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Domande</translation>
    </message>
</context>
<context>
    <name>corvane::KeyGuide</name>
    <message>
        <source>Rate</source>
        <translation>Valutare</translation>
    </message>
    <message>
        <source>Stars</source>
        <translation>Stelle</translation>
    </message>
    <message>
        <source>Remove the stars</source>
        <translation>Togli le stelle</translation>
    </message>
    <message>
        <source>Red, yellow, green, blue (press again to remove)</source>
        <translation>Rosso, giallo, verde, blu (di nuovo per togliere)</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Scegli</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Remove pick or reject</source>
        <translation>Togli la scelta o lo scarto</translation>
    </message>
    <message>
        <source>Shift + key</source>
        <translation>Shift + tasto</translation>
    </message>
    <message>
        <source>Rate and go to the next photo (Caps Lock: always)</source>
        <translation>Valuta e passa alla foto successiva (Blocco maiuscole: sempre)</translation>
    </message>
    <message>
        <source>Undo and redo</source>
        <translation>Annulla e ripeti</translation>
    </message>
    <message>
        <source>click</source>
        <translation>clic</translation>
    </message>
    <message>
        <source>Select several photos in the grid: a rating applies to all</source>
        <translation>Seleziona più foto nella griglia: una valutazione vale per tutte</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Muoversi</translation>
    </message>
    <message>
        <source>Previous and next photo</source>
        <translation>Foto precedente e successiva</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Spazio</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Invio</translation>
    </message>
    <message>
        <source>Open the photo from the grid</source>
        <translation>Apri la foto dalla griglia</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Back one level, to the grid</source>
        <translation>Indietro di un livello, alla griglia</translation>
    </message>
    <message>
        <source>On a stack (HDR or panorama): open it in place, and close it again</source>
        <translation>Su un gruppo (HDR o panorama): aprilo dov’è, e richiudilo</translation>
    </message>
    <message>
        <source>Back to the grid; in the grid, close the tab</source>
        <translation>Torna alla griglia; nella griglia, chiudi la scheda</translation>
    </message>
    <message>
        <source>Change tab</source>
        <translation>Cambia scheda</translation>
    </message>
    <message>
        <source>Larger and smaller thumbnails</source>
        <translation>Miniature più grandi e più piccole</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>100% in the window, and back</source>
        <translation>100% nella finestra, e ritorno</translation>
    </message>
    <message>
        <source>The zoom of the menu at the bottom left</source>
        <translation>Lo zoom del menu in basso a sinistra</translation>
    </message>
    <message>
        <source>Space (hold)</source>
        <translation>Spazio (tenuto)</translation>
    </message>
    <message>
        <source>Zoom while you hold it</source>
        <translation>Zoom finché lo tieni premuto</translation>
    </message>
    <message>
        <source>Click (hold)</source>
        <translation>Clic (tenuto)</translation>
    </message>
    <message>
        <source>Loupe at 100%</source>
        <translation>Lente al 100%</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Folders and Commands</source>
        <translation>Cartelle e comandi</translation>
    </message>
    <message>
        <source>Open a folder</source>
        <translation>Apri una cartella</translation>
    </message>
    <message>
        <source>Advanced search</source>
        <translation>Ricerca avanzata</translation>
    </message>
    <message>
        <source>Quick search</source>
        <translation>Ricerca rapida</translation>
    </message>
    <message>
        <source>Turn the filter on and off</source>
        <translation>Attiva e disattiva il filtro</translation>
    </message>
    <message>
        <source>Group into a stack, split the stack</source>
        <translation>Raggruppa, dividi il gruppo</translation>
    </message>
    <message>
        <source>Camera clocks</source>
        <translation>Orologi delle fotocamere</translation>
    </message>
    <message>
        <source>Show or hide the inspector</source>
        <translation>Mostra o nascondi le informazioni</translation>
    </message>
    <message>
        <source>This guide</source>
        <translation>Questa guida</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Segnala un problema</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>corvane::LabelColors</name>
    <message>
        <source>Red</source>
        <translation>Rosso</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Giallo</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blu</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Viola</translation>
    </message>
</context>
<context>
    <name>corvane::LevelCoordinator</name>
    <message>
        <source>HDR · %1</source>
        <translation>HDR · %1</translation>
    </message>
    <message>
        <source>PANO · %1</source>
        <translation>PANO · %1</translation>
    </message>
    <message>
        <source>HDR · %1 · probable</source>
        <translation>HDR · %1 · probabile</translation>
    </message>
    <message>
        <source>PANO · %1 · probable</source>
        <translation>PANO · %1 · probabile</translation>
    </message>
    <message>
        <source>HDR %1/%2</source>
        <translation>HDR %1/%2</translation>
    </message>
    <message>
        <source>PANO %1/%2</source>
        <translation>PANO %1/%2</translation>
    </message>
    <message>
        <source>Open Stack</source>
        <translation>Apri gruppo</translation>
    </message>
    <message>
        <source>Close Stack</source>
        <translation>Chiudi gruppo</translation>
    </message>
    <message>
        <source>Split Stack</source>
        <translation>Dividi gruppo</translation>
    </message>
    <message>
        <source>Remove from Stack</source>
        <translation>Togli dal gruppo</translation>
    </message>
    <message>
        <source>Group into Stack</source>
        <translation>Raggruppa</translation>
    </message>
    <message>
        <source>HDR · %1?</source>
        <translation>HDR · %1?</translation>
    </message>
    <message>
        <source>PANO · %1?</source>
        <translation>PANO · %1?</translation>
    </message>
</context>
<context>
    <name>corvane::MainWindow</name>
    <message numerus="yes">
        <source>%Ln photos</source>
        <translation>
            <numerusform>%Ln foto</numerusform>
            <numerusform>%Ln foto</numerusform>
        </translation>
    </message>
    <message>
        <source>Report a Problem</source>
        <translation>Segnala un problema</translation>
    </message>
    <message>
        <source>Corvane Tessora Guide</source>
        <translation>Guida di Corvane Tessora</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Scorciatoie da tastiera</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>The stack changes of “%1” could not be saved (%2). They last until Corvane Tessora quits.</source>
        <translation>Le modifiche ai gruppi di “%1” non sono state salvate (%2). Restano valide finché Corvane Tessora è aperta.</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>How Corvane Tessora works, part by part (%1)</source>
        <translation>Come funziona Corvane Tessora, parte per parte (%1)</translation>
    </message>
    <message>
        <source>Show or hide the inspector (%1)</source>
        <translation>Mostra o nascondi le informazioni (%1)</translation>
    </message>
</context>
<context>
    <name>corvane::NoMatchView</name>
    <message>
        <source>No photos match</source>
        <translation>Nessuna foto corrisponde</translation>
    </message>
    <message>
        <source>Change the filter or the search, or clear them.</source>
        <translation>Cambia il filtro o la ricerca, oppure azzerali.</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Azzera il filtro</translation>
    </message>
</context>
<context>
    <name>corvane::OpenPanel</name>
    <message>
        <source>Open Folder…</source>
        <translation>Apri cartella…</translation>
    </message>
    <message>
        <source>Folders and photos (%1)</source>
        <translation>Cartelle e foto (%1)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
</context>
<context>
    <name>corvane::PathBar</name>
    <message>
        <source>Back to the grid</source>
        <translation>Torna alla griglia</translation>
    </message>
</context>
<context>
    <name>corvane::PhotoContextMenu</name>
    <message>
        <source>No Stars</source>
        <translation>Nessuna stella</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Scegli</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Unflag</source>
        <translation>Togli contrassegno</translation>
    </message>
    <message>
        <source>Align Time…</source>
        <translation>Allinea orario…</translation>
    </message>
</context>
<context>
    <name>corvane::PhotoNotice</name>
    <message>
        <source>This photo can't be read whole</source>
        <translation>Questa foto non si può leggere per intero</translation>
    </message>
    <message>
        <source>This RAW can't be developed</source>
        <translation>Questo RAW non si può sviluppare</translation>
    </message>
    <message>
        <source>This photo can't be read</source>
        <translation>Questa foto non si può leggere</translation>
    </message>
    <message>
        <source>%1 may be damaged or still being copied. Only its embedded thumbnail can be shown.</source>
        <translation>%1 potrebbe essere danneggiata o ancora in copia. Se ne può mostrare solo la miniatura incorporata.</translation>
    </message>
    <message>
        <source>The sensor data of %1 is missing or damaged, as after an interrupted copy. Its embedded preview is shown.</source>
        <translation>I dati del sensore di %1 mancano o sono danneggiati, come dopo una copia interrotta. Se ne mostra l’anteprima incorporata.</translation>
    </message>
    <message>
        <source>%1 may be damaged or still being copied. Use the arrows to go on.</source>
        <translation>%1 potrebbe essere danneggiata o ancora in copia. Usa le frecce per andare avanti.</translation>
    </message>
    <message>
        <source>This photo is no longer in its folder</source>
        <translation>Questa foto non è più nella sua cartella</translation>
    </message>
    <message>
        <source>%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.</source>
        <translation>%1 è stata spostata, rinominata o eliminata dopo l’apertura della sua cartella. Usa le frecce per andare avanti.</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Danneggiata</translation>
    </message>
    <message>
        <source>damaged file: only its embedded thumbnail can be shown</source>
        <translation>file danneggiato: se ne può mostrare solo la miniatura incorporata</translation>
    </message>
    <message>
        <source>The image data of %1 runs past the end of the file, as after an interrupted copy. Only its embedded previews can be shown.</source>
        <translation>I dati dell’immagine di %1 vanno oltre la fine del file, come dopo una copia interrotta. Se ne possono mostrare solo le anteprime incorporate.</translation>
    </message>
    <message>
        <source>damaged file: its image data is cut short</source>
        <translation>file danneggiato: i dati dell’immagine sono troncati</translation>
    </message>
    <message>
        <source>the RAW can't be developed: its sensor data is missing or damaged</source>
        <translation>il RAW non si può sviluppare: i dati del sensore mancano o sono danneggiati</translation>
    </message>
</context>
<context>
    <name>corvane::PhotoSortKey</name>
    <message>
        <source>Capture Time</source>
        <translation>Ora di scatto</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Modification Date</source>
        <translation>Data di modifica</translation>
    </message>
    <message>
        <source>Camera Body</source>
        <translation>Corpo macchina</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Valutazione</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>Tipo di file</translation>
    </message>
</context>
<context>
    <name>corvane::QuickSearchField</name>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Name, keywords, camera…</source>
        <translation>Nome, parole chiave…</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Cancella la ricerca</translation>
    </message>
</context>
<context>
    <name>corvane::SettingsView</name>
    <message>
        <source>Hardware accelerator</source>
        <translation>Acceleratore hardware</translation>
    </message>
    <message>
        <source>Decodes the previews inside your photos at a reduced scale: faster and lighter on the system. Turn it off only if a photo looks strange.</source>
        <translation>Decodifica in scala ridotta le anteprime contenute nelle foto: più veloce e più leggero per il sistema. Spegnilo solo se una foto appare strana.</translation>
    </message>
    <message>
        <source>Advance automatically after rating</source>
        <translation>Avanza da solo dopo il voto</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Attesa</translation>
    </message>
    <message>
        <source>Shift with a rating key always advances, Caps Lock too. Another key during the delay cancels it.</source>
        <translation>Shift con un tasto di voto fa sempre avanzare, anche con il Blocco maiuscole. Un altro tasto durante l’attesa la annulla.</translation>
    </message>
    <message>
        <source>Shift with a rating key always advances (Caps Lock cannot be read under Wayland). Another key during the delay cancels it.</source>
        <translation>Shift con un tasto di voto fa sempre avanzare (sotto Wayland il Blocco maiuscole non si può leggere). Un altro tasto durante l’attesa la annulla.</translation>
    </message>
    <message>
        <source>Zoom start</source>
        <translation>Zoom iniziale</translation>
    </message>
    <message>
        <source>The zoom menu starts here at every launch. It applies to Shift+Z and to holding Space; Z is always 100%.</source>
        <translation>Il menu dello zoom parte da qui a ogni avvio. Vale per Shift+Z e per la barra spaziatrice tenuta premuta; Z è sempre al 100%.</translation>
    </message>
    <message>
        <source>Color label names in XMP</source>
        <translation>Nomi delle etichette colore nell’XMP</translation>
    </message>
    <message>
        <source>Lightroom shows a color label only if its name matches the language of Lightroom. Automatic uses the names already in the folder's XMP files, otherwise the language of the system.</source>
        <translation>Lightroom mostra un’etichetta colore solo se il suo nome corrisponde alla lingua di Lightroom. Automatico usa i nomi già presenti nei file XMP della cartella, altrimenti la lingua del sistema.</translation>
    </message>
    <message>
        <source>Same as the system</source>
        <translation>Come il sistema</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>Corvane Tessora reopens to change language. The open folder stays as it is.</source>
        <translation>Corvane Tessora si riapre per cambiare lingua. La cartella aperta resta com’è.</translation>
    </message>
    <message>
        <source>Reopen Now</source>
        <translation>Riapri ora</translation>
    </message>
    <message>
        <source>Once a day Corvane Tessora looks on %1 for a new beta and offers to open its download page. Only the version number is read: nothing about you or your photos is sent.</source>
        <translation>Una volta al giorno Corvane Tessora cerca su %1 una nuova beta e propone di aprirne la pagina di download. Si legge solo il numero di versione: nulla su di te o sulle tue foto viene inviato.</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>Cerca aggiornamenti automaticamente</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Controlla ora</translation>
    </message>
    <message>
        <source>Group bracketed shots into stacks</source>
        <translation>Raggruppa le forcelle di esposizione</translation>
    </message>
    <message>
        <source>Shots of an exposure bracket (HDR) become one stack, read from the camera data or deduced from the exposures. Off: every photo on its own.</source>
        <translation>Gli scatti di una forcella di esposizione (HDR) diventano un gruppo, letto dai dati della fotocamera o dedotto dalle esposizioni. Spento: ogni foto per conto suo.</translation>
    </message>
    <message>
        <source>Propose panoramas</source>
        <translation>Proponi i panorami</translation>
    </message>
    <message>
        <source>Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one direction become a panorama stack, always marked probable. Tessora looks at the embedded previews on this computer; nothing is sent anywhere.</source>
        <translation>Gli scatti con la stessa esposizione bloccata, a pochi secondi l’uno dall’altro, la cui inquadratura si sposta passo dopo passo in una direzione diventano un gruppo panorama, sempre segnato come probabile. Tessora guarda le anteprime contenute nei file su questo computer; non viene inviato nulla.</translation>
    </message>
    <message>
        <source>Write stacks to XMP for Lightroom</source>
        <translation>Scrivi i gruppi negli XMP per Lightroom</translation>
    </message>
    <message>
        <source>Lightroom does not read stacks from XMP files. With this on, every RAW of a stack gets a keyword such as Corvane › HDR › HDR-0007 in its sidecar: in Lightroom click the keyword, select the photos and press Ctrl+G. Your other keywords are not touched.</source>
        <translation>Lightroom non legge i gruppi dai file XMP. Con questa opzione ogni RAW di un gruppo riceve nel suo file XMP una parola chiave come Corvane › HDR › HDR-0007: in Lightroom fai clic sulla parola chiave, seleziona le foto e premi Ctrl+G. Le tue altre parole chiave non vengono toccate.</translation>
    </message>
    <message>
        <source>Remove Corvane Keywords from This Folder</source>
        <translation>Togli le parole chiave Corvane da questa cartella</translation>
    </message>
</context>
<context>
    <name>corvane::SettingsWindow</name>
    <message>
        <source>Preferences</source>
        <translation>Preferenze</translation>
    </message>
</context>
<context>
    <name>corvane::SidebarView</name>
    <message>
        <source>Disks</source>
        <translation>Dischi</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Preferiti</translation>
    </message>
    <message>
        <source>Drag folders here</source>
        <translation>Trascina qui le cartelle</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Togli dai preferiti</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Aggiungi ai preferiti</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Mostra nel file manager</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Espelli</translation>
    </message>
</context>
<context>
    <name>corvane::SidecarSync</name>
    <message>
        <source>the folder can't be written</source>
        <translation>non si può scrivere nella cartella</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>il disco è pieno</translation>
    </message>
    <message>
        <source>the photo is no longer in its folder</source>
        <translation>la foto non è più nella sua cartella</translation>
    </message>
    <message>
        <source>it is set aside; its marks are written once it is back in its folder</source>
        <translation>è messa da parte; le sue valutazioni vengono scritte quando torna nella sua cartella</translation>
    </message>
    <message>
        <source>its XMP file is damaged (%1)</source>
        <translation>il suo file XMP è danneggiato (%1)</translation>
    </message>
    <message>
        <source>its XMP file can't be read (%1)</source>
        <translation>il suo file XMP non si può leggere (%1)</translation>
    </message>
    <message>
        <source>its XMP file has a layout Corvane Tessora can't write into (%1)</source>
        <translation>il suo file XMP ha una struttura in cui Corvane Tessora non sa scrivere (%1)</translation>
    </message>
    <message>
        <source>its XMP file holds a mark in a form that can't be rewritten (%1)</source>
        <translation>il suo file XMP contiene una valutazione in una forma che non si può riscrivere (%1)</translation>
    </message>
    <message>
        <source>the keyword list in its XMP file can't be edited (%1)</source>
        <translation>l’elenco delle parole chiave nel suo file XMP non si può modificare (%1)</translation>
    </message>
    <message>
        <source>its XMP file could not be changed without damaging it (%1)</source>
        <translation>il suo file XMP non si poteva modificare senza danneggiarlo (%1)</translation>
    </message>
    <message>
        <source>its XMP file could not be written (%1)</source>
        <translation>il suo file XMP non si è potuto scrivere (%1)</translation>
    </message>
    <message>
        <source>XMP: %1 being written…</source>
        <translation>XMP: %1 in scrittura…</translation>
    </message>
    <message numerus="yes">
        <source>XMP: %Ln not written</source>
        <translation>
            <numerusform>XMP: %Ln non scritto</numerusform>
            <numerusform>XMP: %Ln non scritti</numerusform>
        </translation>
    </message>
    <message>
        <source>XMP: all written</source>
        <translation>XMP: tutti scritti</translation>
    </message>
</context>
<context>
    <name>corvane::SortMenu</name>
    <message>
        <source>The order of the photos in this tab, in the grid and in the full photo</source>
        <translation>L’ordine delle foto in questa scheda, nella griglia e nella foto intera</translation>
    </message>
    <message>
        <source>Sort: %1</source>
        <translation>Ordina: %1</translation>
    </message>
    <message>
        <source>Reading capture times %1 of %2</source>
        <translation>Lettura degli orari di scatto %1 di %2</translation>
    </message>
    <message>
        <source>Reading %1 of %2</source>
        <translation>Lettura %1 di %2</translation>
    </message>
    <message>
        <source>Clock proposal for %1</source>
        <translation>Proposta di orologio per %1</translation>
    </message>
</context>
<context>
    <name>corvane::StackKeywordSync</name>
    <message>
        <source>The stack keywords of “%1” were sent to the sidecars, but Corvane Tessora could not record which ones it wrote (%2). Until this works again it cannot renumber those keywords or remove them from this folder.</source>
        <translation>Le parole chiave dei gruppi di “%1” sono state inviate ai file XMP, ma Corvane Tessora non ha potuto registrare quali ha scritto (%2). Finché il problema resta, non potrà rinumerarle né toglierle da questa cartella.</translation>
    </message>
</context>
<context>
    <name>corvane::TabBar</name>
    <message>
        <source>Open Folder… (Ctrl+O)</source>
        <translation>Apri cartella… (Ctrl+O)</translation>
    </message>
</context>
<context>
    <name>corvane::TabButton</name>
    <message>
        <source>Close Tab (Ctrl+W)</source>
        <translation>Chiudi scheda (Ctrl+W)</translation>
    </message>
</context>
<context>
    <name>corvane::TessoraCommands</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Vista</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>Apri cartella…</translation>
    </message>
    <message>
        <source>Close Tab</source>
        <translation>Chiudi scheda</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ripeti</translation>
    </message>
    <message>
        <source>Advanced Search…</source>
        <translation>Ricerca avanzata…</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Ricerca rapida</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferenze…</translation>
    </message>
    <message>
        <source>No Stars</source>
        <translation>Nessuna stella</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Scegli</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Scarta</translation>
    </message>
    <message>
        <source>Unflag</source>
        <translation>Togli contrassegno</translation>
    </message>
    <message>
        <source>Open Stack</source>
        <translation>Apri gruppo</translation>
    </message>
    <message>
        <source>Close Stack</source>
        <translation>Chiudi gruppo</translation>
    </message>
    <message>
        <source>Split Stack</source>
        <translation>Dividi gruppo</translation>
    </message>
    <message>
        <source>Remove from Stack</source>
        <translation>Togli dal gruppo</translation>
    </message>
    <message>
        <source>Group into Stack</source>
        <translation>Raggruppa</translation>
    </message>
    <message>
        <source>Align Time…</source>
        <translation>Allinea orario…</translation>
    </message>
    <message>
        <source>Camera Clocks…</source>
        <translation>Orologi delle fotocamere…</translation>
    </message>
    <message>
        <source>Move Rejected Photos…</source>
        <translation>Sposta le foto scartate…</translation>
    </message>
    <message>
        <source>Restore Moved Rejects</source>
        <translation>Ripristina gli scarti spostati</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Scheda successiva</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Scheda precedente</translation>
    </message>
    <message>
        <source>Tab %1</source>
        <translation>Scheda %1</translation>
    </message>
    <message>
        <source>Last Tab</source>
        <translation>Ultima scheda</translation>
    </message>
    <message>
        <source>Turn Filter Off</source>
        <translation>Disattiva il filtro</translation>
    </message>
    <message>
        <source>Turn Filter On</source>
        <translation>Attiva il filtro</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Azzera il filtro</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Ordina per</translation>
    </message>
    <message>
        <source>Include Subfolders</source>
        <translation>Includi le sottocartelle</translation>
    </message>
    <message>
        <source>Show Stacks</source>
        <translation>Mostra i gruppi</translation>
    </message>
    <message>
        <source>Show Panoramas</source>
        <translation>Mostra i panorami</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>Nascondi le informazioni</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>Mostra le informazioni</translation>
    </message>
    <message>
        <source>Larger Thumbnails</source>
        <translation>Miniature più grandi</translation>
    </message>
    <message>
        <source>Smaller Thumbnails</source>
        <translation>Miniature più piccole</translation>
    </message>
    <message>
        <source>Corvane Tessora Guide</source>
        <translation>Guida di Corvane Tessora</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Scorciatoie da tastiera</translation>
    </message>
    <message>
        <source>Report a Problem…</source>
        <translation>Segnala un problema…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Cerca aggiornamenti…</translation>
    </message>
    <message>
        <source>About Corvane Tessora</source>
        <translation>Informazioni su Corvane Tessora</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Crescente</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Decrescente</translation>
    </message>
</context>
<context>
    <name>corvane::ViewerController</name>
    <message>
        <source>Fit</source>
        <translation>Adatta</translation>
    </message>
    <message>
        <source>small</source>
        <translation>piccola</translation>
    </message>
    <message>
        <source>thumbnail</source>
        <translation>miniatura</translation>
    </message>
    <message>
        <source>screen</source>
        <translation>schermo</translation>
    </message>
    <message>
        <source>full</source>
        <translation>piena</translation>
    </message>
    <message>
        <source>developed RAW</source>
        <translation>RAW sviluppato</translation>
    </message>
    <message>
        <source>Preview not available</source>
        <translation>Anteprima non disponibile</translation>
    </message>
    <message>
        <source>loading…</source>
        <translation>caricamento…</translation>
    </message>
    <message>
        <source>view: %1   level: %2</source>
        <translation>vista: %1   livello: %2</translation>
    </message>
    <message>
        <source>key → photo: </source>
        <translation>tasto → foto: </translation>
    </message>
    <message>
        <source>full size from scratch: </source>
        <translation>piena risoluzione da zero: </translation>
    </message>
    <message>
        <source>cache: </source>
        <translation>cache: </translation>
    </message>
</context>
<context>
    <name>corvane::ViewerScreen</name>
    <message>
        <source>Zoom. The choice also applies to Shift+Z and Space</source>
        <translation>Zoom. La scelta vale anche per Shift+Z e Spazio</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Adatta</translation>
    </message>
    <message>
        <source>Filter on</source>
        <translation>Filtro attivo</translation>
    </message>
    <message>
        <source>The arrows move only among the photos that pass the filter and the search</source>
        <translation>Le frecce si spostano solo tra le foto che passano il filtro e la ricerca</translation>
    </message>
    <message>
        <source>The disk holding “%1” was removed.</source>
        <translation>Il disco con “%1” è stato rimosso.</translation>
    </message>
    <message>
        <source>No photos in “%1”.</source>
        <translation>Nessuna foto in “%1”.</translation>
    </message>
    <message>
        <source>“%1” cannot be read.</source>
        <translation>“%1” non si può leggere.</translation>
    </message>
</context>
<context>
    <name>corvane::WelcomeView</name>
    <message>
        <source>Drag the shoot folder here</source>
        <translation>Trascina qui la cartella del servizio</translation>
    </message>
    <message>
        <source>First time? Read the guide</source>
        <translation>Prima volta? Leggi la guida</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos</source>
        <translation>
            <numerusform>%Ln foto</numerusform>
            <numerusform>%Ln foto</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::XMPLabelChoice</name>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Lightroom in English</source>
        <translation>Lightroom in inglese</translation>
    </message>
    <message>
        <source>Lightroom in Italian</source>
        <translation>Lightroom in italiano</translation>
    </message>
</context>
<context>
    <name>corvane::XMPStatus</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 in %2: %3</source>
        <translation>%1 in %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>and %Ln more</source>
        <translation>
            <numerusform>e un’altra</numerusform>
            <numerusform>e altre %Ln</numerusform>
        </translation>
    </message>
    <message>
        <source>They are written again when their folder is opened, or as soon as another mark is written there.</source>
        <translation>Vengono scritti di nuovo quando la loro cartella viene riaperta, o appena vi si scrive un’altra valutazione.</translation>
    </message>
    <message>
        <source>Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge and Capture One read.</source>
        <translation>Stelle, colori, scelte e scarti finiscono nei file XMP che leggono Lightroom, Bridge e Capture One.</translation>
    </message>
    <message>
        <source>Some sidecars could not be written (read-only folder, disk removed or damaged sidecar). The ratings are kept in Corvane Tessora.</source>
        <translation>Alcuni file XMP non si sono potuti scrivere (cartella di sola lettura, disco rimosso o file XMP danneggiato). Le valutazioni restano in Corvane Tessora.</translation>
    </message>
    <message>
        <source>Some sidecars are not written yet: their photos are set aside. The ratings are kept in Corvane Tessora.</source>
        <translation>Alcuni file XMP non sono ancora scritti: le loro foto sono messe da parte. Le valutazioni restano in Corvane Tessora.</translation>
    </message>
    <message>
        <source>Some sidecars could not be written (read-only folder, disk removed, damaged sidecar or photo set aside). The ratings are kept in Corvane Tessora.</source>
        <translation>Alcuni file XMP non si sono potuti scrivere (cartella di sola lettura, disco rimosso, file XMP danneggiato o foto messa da parte). Le valutazioni restano in Corvane Tessora.</translation>
    </message>
    <message>
        <source>A photo set aside gets its marks once Undo or Photo › Restore Moved Rejects brings it back.</source>
        <translation>Una foto messa da parte riceve le sue valutazioni quando Annulla o Foto › Ripristina gli scarti spostati la riporta al suo posto.</translation>
    </message>
    <message>
        <source>The others are written again when their folder is opened, or as soon as another mark is written there.</source>
        <translation>Gli altri vengono scritti di nuovo quando la loro cartella viene riaperta, o appena vi si scrive un’altra valutazione.</translation>
    </message>
</context>
<context>
    <name>corvane::FileManager</name>
    <message>
        <source>No file manager could show “%1”.</source>
        <translation>Nessun gestore di file ha potuto mostrare “%1”.</translation>
    </message>
    <message>
        <source>Open it from a file manager or a terminal yourself; its path is below.</source>
        <translation>Aprilo tu da un gestore di file o da un terminale; il suo percorso è qui sotto.</translation>
    </message>
</context>
</TS>
