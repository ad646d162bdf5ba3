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
    <message>
        <source>Found %1 photos for %2 names</source>
        <translation>Trovate %1 foto per %2 nomi</translation>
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
        <translation>Allinea ora</translation>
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
</context>
<context>
    <name>corvane::CameraBodiesSection</name>
    <message>
        <source>Camera Bodies</source>
        <translation>Fotocamere</translation>
    </message>
    <message>
        <source>Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the times shown change: photos and XMP files are not modified.</source>
        <translation>In comune con Corvane Velisto: una correzione fatta in un’app vale anche nell’altra. Cambiano solo l’ordine e gli orari mostrati: foto e file XMP restano come sono.</translation>
    </message>
    <message>
        <source>No camera has a clock offset. Select two photos of the same moment taken with two cameras and choose Photo › Align Time….</source>
        <translation>Nessuna fotocamera ha l’orologio corretto. Seleziona due foto dello stesso istante scattate con due fotocamere e scegli Foto › Allinea orario….</translation>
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
    <message>
        <source>%1 photos · reference</source>
        <translation>%1 foto · riferimento</translation>
    </message>
    <message>
        <source>%1 photos</source>
        <translation>%1 foto</translation>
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
    <name>corvane::MainWindow</name>
    <message>
        <source>Drag the shoot folder here</source>
        <translation>Trascina qui la cartella del servizio</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>The folder “%1” cannot be found.</source>
        <translation>La cartella “%1” non si trova.</translation>
    </message>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n foto</numerusform>
        </translation>
    </message>
    <message>
        <source>Report a Problem</source>
        <translation>Segnala un problema</translation>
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
        <translation>Nome, parole chiave, fotocamera…</translation>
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
        <translation>Maiusc con un tasto di voto fa sempre avanzare, anche con il Blocco maiuscole. Un altro tasto durante l’attesa la annulla.</translation>
    </message>
    <message>
        <source>Shift with a rating key always advances (Caps Lock cannot be read under Wayland). Another key during the delay cancels it.</source>
        <translation>Maiusc con un tasto di voto fa sempre avanzare (sotto Wayland il Blocco maiuscole non si può leggere). Un altro tasto durante l’attesa la annulla.</translation>
    </message>
    <message>
        <source>Zoom start</source>
        <translation>Zoom iniziale</translation>
    </message>
    <message>
        <source>The zoom menu starts here at every launch. It applies to Shift+Z and to holding Space; Z is always 100%.</source>
        <translation>Il menu dello zoom parte da qui a ogni avvio. Vale per Maiusc+Z e per la barra spaziatrice tenuta premuta; Z è sempre al 100%.</translation>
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
        <source>XMP: %1 being written…</source>
        <translation>XMP: %1 in scrittura…</translation>
    </message>
    <message numerus="yes">
        <source>XMP: %n not written</source>
        <translation>
            <numerusform>XMP: %n non scritto</numerusform>
            <numerusform>XMP: %n non scritti</numerusform>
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
        <source>Clock proposal for %1</source>
        <translation>Proposta di orologio per %1</translation>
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
        <translation>Zoom. La scelta vale anche per Maiusc+Z e Spazio</translation>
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
        <source>%n photos</source>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n foto</numerusform>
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
        <source>Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge and Capture One read.</source>
        <translation>Stelle, colori, scelte e scarti finiscono nei file XMP che leggono Lightroom, Bridge e Capture One.</translation>
    </message>
    <message>
        <source>Some sidecars could not be written (read-only folder or disk removed). The ratings are kept in Corvane Tessora.</source>
        <translation>Alcuni file XMP non si sono potuti scrivere (cartella di sola lettura o disco rimosso). Le valutazioni restano in Corvane Tessora.</translation>
    </message>
</context>
</TS>
