// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/guide/TessoraGuideBook.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneTessora/ShortcutMap.h"
#include "CorvaneTessora/cull/TessoraSettings.h"
#include "CorvaneTessora/guide/KeyGuide.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QUrl>

// GCC 12 takes the blocks' variants in the long initializer lists below for uninitialized reads.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace corvane {
namespace {

using namespace GuideBlocks;

// Assembles the application's help book as a sequence of topics. Each topic has an id, a
// translated title, an icon name, an optional wide flag and a list of typed blocks such as Text,
// Steps, Note, List, Heading, Window, Shortcuts and Question. Key names are filled into %1…%n
// placeholders from the shortcut map at build time, and the keyboard topic is generated from
// KeyGuideSection::all(), so both lists match. buildTessoraGuideBook wraps the topics with the app
// name, PDF name, launch-setting key and accent color, and tessoraGuideBook caches a single build.
// Strings use the translation context "corvane::GuideBook".
QString T(const char* text) { return QCoreApplication::translate("corvane::GuideBook", text); }

// Menu keys come from the shortcut map, so the guide names the keys that work.
using shortcuts::keyText;

// The id and symbol are taken as Latin-1 and never translated; only the title goes through T. The
// brace list must follow GuideTopic's member order: id, title, symbol, wide flag, blocks. `wide`
// defaults to false, and of the topics below only the window one passes true. The blocks are moved
// in rather than copied.
GuideTopic topic(const char* id, const char* title, const char* symbol, std::vector<GuideBlock> blocks, bool wide = false) {
    return {QString::fromLatin1(id), T(title), QString::fromLatin1(symbol), wide, std::move(blocks)};
}

// Builds eighteen topics, each with a distinct id, in the order the book shows them. Every call to
// T and keyText runs here, so the text is in the interface language current when the book is
// built.
std::vector<GuideTopic> topics() {
    std::vector<GuideTopic> all;
    // The opening topic holds a Text, a four-item Steps block and a Note. Placeholders are filled
    // after translation: T returns the translated string and arg() then replaces its %1, so a
    // translation must keep the placeholder for the key name to appear. The first step takes the
    // open-folder key and the Note takes the undo key.
    all.push_back(topic("start", "First steps", "flag", {
        Text{T("Corvane Tessora is for choosing the photos of a shoot, fast. You look at them one by one and give "
               "them stars, colors, picks and rejects; the marks go into the XMP files that Lightroom, darktable and "
               "digiKam read, and the photos themselves are never changed.")},
        Steps{{T("**Open the folder.** Click it in the sidebar, drag it onto the window or choose File › **Open "
                 "Folder…** (%1). A memory card works too, before you import.").arg(keyText("openFolder")),
               T("**Look.** The grid shows every photo. Space or Return opens the selected one big; the arrows go to the next."),
               T("**Rate.** 1–5 for stars, 6–9 for colors, P to pick, X to reject. Hold Shift to rate and move on in one go."),
               T("**Go on in your catalog.** The marks of the RAW files are already in their XMP sidecars: import the "
                 "folder, or drag the photos you want out of the grid.")}},
        Note{T("Esc always goes back one level, from the photo to the grid, and never closes anything. %1 undoes "
               "every rating.").arg(keyText("undo"))},
    }));
    // This is the one wide topic, made of a Text and a Window block. The Window's first string
    // also goes through T, so a translation can supply its own value. The seven descriptions
    // follow it in the order listed, and only the inspector line fills in a key.
    all.push_back(topic("window", "The window", "window-new", {
        Text{T("A folder open in the grid, with its parts numbered.")},
        Window{T("GuideWindow-en"),
               {T("**Sidebar.** Quick search at the top, then your disks and memory cards with their folders, and your favorites."),
                T("**Sort and filter.** On the left the order of the photos, on the right the filter by stars, colors, picks and rejects."),
                T("**Tabs.** One per open folder, with how many photos it has. **+** opens another one."),
                T("**Grid.** The thumbnails with their marks underneath. The photo opens big in the same place."),
                T("**Bottom bar.** The counter, the state of the XMP files and the size of the thumbnails."),
                T("**Inspector.** The active photo: zoom, histogram, rating and all its details (%1).").arg(keyText("toggleInspector")),
                T("**Toolbar.** The guide and the button that shows or hides the inspector.")}},
    }, true));
    // The folders topic has a Text, a four-item List, then Heading/Text pairs for tabs, levels and
    // subfolders. The tabs Text passes four keys to one arg() call, and QString::arg with several
    // strings fills %1 to %4 in a single pass. As a result %4, used twice, is replaced at both
    // places, and a key text that itself contains a percent sign is not substituted again.
    all.push_back(topic("folders", "Disks, folders and favorites", "folder", {
        Text{T("Under **Disks** are this computer, external and network disks and memory cards. The arrow shows a "
               "folder's subfolders; a click on the folder (or Return) opens it.")},
        List{{T("A memory card appears as soon as you insert it, already unfolded, and disappears when you eject it."),
              T("**Favorites:** drag the folders you use most here, and drag them again to change their order. A "
                "right-click on any folder offers **Add to Favorites**, **Remove from Favorites** and **Show in File Manager**."),
              T("Drag a folder or a photo onto the start screen, or open it from the file manager with Open With › "
                "Corvane Tessora. A photo opens its whole folder, on that photo."),
              T("With no tab open, the start screen shows the last folders, with how many photos each has.")}},
        Heading{T("Tabs")},
        Text{T("Every folder opens in its own tab, and the tabs come back when you reopen the app. Opening a folder "
               "that is already open goes to its tab. Drag the tabs to reorder them; %1 and %2 move between them, "
               "%3 to %4 jump to one (%4 is always the last).")
                 .arg(keyText("nextTab"), keyText("previousTab"), keyText("tab1"), keyText("lastTab"))},
        Heading{T("Levels")},
        Text{T("Inside a tab there are two levels, the **grid** and the **photo**. Space, Return or a double click go "
               "down to the photo; **Esc** goes back up one level at a time (from 100% to the fitted photo, from the "
               "photo to the grid). In the grid Esc does nothing, so a folder is never closed by mistake.")},
        Text{T("File › **Close Tab** (%1) goes back to the grid from the photo, and closes the tab from the grid. In "
               "the photo, the folder name at the top also goes back to the grid.").arg(keyText("closeTab"))},
        Heading{T("Subfolders")},
        Text{T("When the photos are in subfolders the app says so and offers **Show All**: the photos of every "
               "subfolder in one grid. View › **Include Subfolders** turns it on and off for the tab; the _Scartate "
               "folder is never included.")},
    }));
    // The grid topic has a Text, a five-item List, and Heading/Text pairs for sorting and for
    // dragging photos out. The select-all key comes from the platform's standard sequence in
    // native text, as in the shortcut list, rather than from the shortcut map. The thumbnail-size
    // item fills two keys in one arg() call.
    all.push_back(topic("grid", "The grid", "view-grid", {
        Text{T("The grid shows the folder's photos as they came off the card: RAW, JPEG, HEIC, TIFF and PNG. The RAW "
               "and the JPEG of one shot sit side by side, the RAW first.")},
        List{{T("**Arrows** move the selection. Shift with an arrow, Shift-click and Ctrl-click select several "
                "photos, %1 all of them; Home, End, Page Up and Page Down work too.")
                  .arg(QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText)),
              T("**Space**, **Return** or a double click open the selected photo big."),
              T("**Thumbnail size:** the slider at the bottom right, or View › **Larger Thumbnails** (%1) and "
                "**Smaller Thumbnails** (%2).").arg(keyText("largerThumbnails"), keyText("smallerThumbnails")),
              T("Under each thumbnail are the file name and the marks. A rejected photo is dimmed, with a red cross."),
              T("**Right-click** a photo for the same commands as the Photo menu: stars, colors, pick, reject and stacks.")}},
        Heading{T("Sort")},
        Text{T("The **Sort** menu at the top left (also View › **Sort By**) orders the tab's photos by Capture Time, "
               "File Name, Modification Date, Camera Body, Rating or File Type, ascending or descending. Every tab "
               "remembers its own. Capture time is the default, corrected with each camera's clock (see **Shooting "
               "time and camera clocks**).")},
        Heading{T("Dragging photos out")},
        Text{T("Drag the selected photos to the file manager, the desktop, an image editor or your catalog's import "
               "window. They are always copied, never moved, and every RAW takes its XMP sidecar along.")},
    }));
    // The viewer topic has no placeholders: its zoom and information keys (Z, Shift+Z, Space, I)
    // are written into the text itself, matching the fixed rows of the shortcut list rather than
    // the shortcut map.
    all.push_back(topic("viewer", "The viewer", "image-x-generic", {
        Text{T("The photo big, fitted to the window. The arrows go to the previous photo (← ↑) and the next one (→ ↓), "
               "and the grid follows. The marks are always visible at the bottom centre.")},
        Heading{T("Zooming")},
        List{{T("**Z:** the photo at 100% (one photo pixel per screen pixel) inside the window. Drag to move around; "
                "the arrows stay at 100%. Z again, or Esc, goes back to **Fit**."),
              T("**Shift+Z:** the zoom chosen in the menu at the bottom left: Fit, 25%, 50%, 100%, 200% or 400%."),
              T("**Space (hold):** the same zoom while you hold it; let go and you're back."),
              T("**Click and hold:** a loupe at 100% under the pointer."),
              T("**Pinch** on the touchpad, or the slider in the inspector, from 10% to 400%.")}},
        Text{T("The menu starts from Preferences › **Zoom start** at every launch (100%, unless you change it).")},
        Heading{T("Sharp at 100%")},
        Text{T("The app first shows the preview inside the file, which is immediate. When you zoom in and stay on a "
               "photo, it develops the RAW in the background and swaps in the sharp version. Holding an arrow down "
               "develops nothing: only the photo you stop on.")},
        Text{T("**I** shows the position of the photo, the preview in use and how long the photo took to appear.")},
        Text{T("A photo that cannot be read shows a message, and the arrows keep working. When the disk is removed "
               "while the folder is open, the app says so and offers **Try Again**.")},
    }));
    // In the marks topic the rating keys are fixed text; only the undo paragraph fills in keys, %1
    // for undo and %2 for redo.
    all.push_back(topic("marks", "Stars, colors, picks and rejects", "starred", {
        Text{T("The keys are Lightroom's. In the grid they apply to every selected photo, in the big photo to the one on screen.")},
        List{{T("**1–5:** stars. **0** takes them away."),
              T("**6, 7, 8, 9:** red, yellow, green, blue; the same key again removes the color. Purple has no key: "
                "choose it from the **Photo** menu, the right-click menu or the inspector."),
              T("**P** picks, **X** rejects, **U** removes the pick or the reject.")}},
        Heading{T("Rate and move on")},
        Text{T("With Shift, or with Caps Lock on, every rating key also goes to the next photo. Preferences › **Advance "
               "automatically after rating**, with its delay, makes it always so; another key during the delay "
               "cancels the move. At the last photo it stops.")},
        Heading{T("Undo")},
        Text{T("Edit › **Undo** (%1) and **Redo** (%2) go back step by step through ratings, stack changes, clock "
               "corrections and moved rejects, in the order they were made.").arg(keyText("undo"), keyText("redo"))},
        Text{T("The same marks are in the **Photo** menu (**No Stars**, from ★ to ★★★★★, the colors, **Pick**, "
               "**Reject**, **Unflag**) and in the inspector. Every rating is saved at once, so nothing is lost if "
               "the computer switches off.")},
    }));
    // The counter topic has plain Text and List blocks with no keys to fill in; the figures shown
    // in the text are part of the translated string.
    all.push_back(topic("counter", "Counter and seen photos", "view-visible", {
        Text{T("At the bottom of the grid and of the big photo the counter reads like **Viewed 312 of 1,840, kept 87, "
               "rejected 140**. It always counts the whole folder, even with the filter on.")},
        List{{T("**Viewed:** the photos you've seen big for at least three tenths of a second. Scrolling through the grid doesn't count."),
              T("**Kept:** the photos with a pick, stars or a color, and not rejected."),
              T("**Rejected:** the photos marked with X.")}},
        Text{T("The viewed photos are remembered with the ratings: when you reopen the folder another day, you know where you got to.")},
    }));
    // The stacks topic has two Lists, the second taking one key each for splitting and grouping;
    // the closing Text takes the undo key.
    all.push_back(topic("stacks", "HDR stacks", "view-list-details", {
        Text{T("The shots of an exposure bracket become one **stack**: one cell in the grid, the frame closest to 0 EV "
               "on top, two cards behind it and the label **HDR · 5**. Stacks appear a moment after the folder opens, "
               "once the photo details have been read.")},
        List{{T("The bracket is read from the camera data when it is there; otherwise it is deduced from the exposures, "
                "and the label says **probable**."),
              T("**Return** or a double click opens the stack where it is: the frames line up, marked **HDR 2/5**; "
                "**Esc** closes it again. The Photo menu has **Open Stack** and **Close Stack** too."),
              T("A rating on a closed stack applies to all its frames, RAW and JPEG twins included.")}},
        Heading{T("Fixing a stack")},
        List{{T("Photo › **Split Stack** (%1): every frame becomes a photo of its own again.").arg(keyText("splitStack")),
              T("Photo › **Remove from Stack**: in an open stack, takes the selected frames out."),
              T("Photo › **Group into Stack** (%1): the selected photos and stacks become one stack.").arg(keyText("groupIntoStack"))}},
        Text{T("Changes are remembered for the folder and %1 undoes them; nothing is written into the photos. View › "
               "**Show Stacks** turns the stacks off: every photo on its own again.").arg(keyText("undo"))},
    }));
    // The panorama topic is three Text blocks, none with a placeholder.
    all.push_back(topic("panoramas", "Panoramas", "zoom-fit-best", {
        Text{T("Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one "
               "direction, are proposed as a **panorama** stack labelled **PANO · 6 · probable**. A panorama is always "
               "probable: check it and fix it like an HDR stack.")},
        Text{T("To find them the app compares the small previews inside the files on this computer and sends nothing "
               "anywhere. View › **Show Panoramas**, or Preferences › **Propose panoramas**, turns the proposals off.")},
        Text{T("Panoramas and HDR stacks can reach Lightroom as keywords: see **XMP and Lightroom**.")},
    }));
    // In the capture-time topic, the camera-clocks key is filled into the second List item before
    // that item enters the list. The closing Note takes the undo key.
    all.push_back(topic("time", "Shooting time and camera clocks", "appointment-soon", {
        Text{T("By default the photos are in order of **capture time**, hundredths of a second included, so bursts and "
               "photos from two cameras fall in their real order. While the times are being read the band says "
               "**Reading capture times** with its progress, and the photos not read yet wait at the end.")},
        Heading{T("Two cameras, two clocks")},
        Text{T("If a camera's clock was behind, or still on home time, its photos land in the wrong place. There are two ways to fix it:")},
        List{{T("Photo › **Align Time…** (also with a right-click): select in the grid two photos of the same moment "
                "taken with two cameras and choose which one had the right time; the other camera moves by the difference."),
              T("Photo › **Camera Clocks…** (%1): the app looks for the same scene taken with different cameras and "
                "proposes how far apart their clocks are, with how much to trust it and the two photos to compare. It "
                "also tells a time zone from a clock that was off. **Accept**, **Correct…** by hand, or **Ignore**.")
                  .arg(keyText("cameraClocks"))}},
        Text{T("When a good proposal is waiting, a discreet **Clock proposal for…** appears next to the Sort menu. Nothing is ever applied on its own.")},
        Note{T("The corrections are shared with Corvane Velisto: a clock aligned in one app is aligned in the other. "
               "Only the order and the times shown change; photos and XMP files are never modified. %1 undoes them, "
               "and Preferences › **Camera Bodies** shows and resets them.").arg(keyText("undo"))},
    }));
    // In the filter topic, the toggle-filter item uses %1 twice; arg() with one string replaces
    // every %1, so both places get the same key. The quick-search and advanced-search Texts take
    // one key each.
    all.push_back(topic("filter", "Filter and search", "edit-find", {
        Text{T("The filter is in the band above the tabs, on the right: stars (none, 1★ to 5★), colors (and no color), "
               "picks, unflagged, rejects. A click turns a value on or off.")},
        Text{T("Within a group one value is enough, across groups all must match: **4★** and **5★** with the pick "
               "show the photos with four or five stars that are also picked. Next to the filter is the number "
               "shown, such as **87 of 1,840**.")},
        List{{T("View › **Turn Filter Off** (%1) shows everything again but keeps your choices: %1 brings them back.")
                  .arg(keyText("toggleFilter")),
              T("View › **Clear Filter** removes the filter and the search together."),
              T("In the big photo the arrows move only among the photos that pass; **Filter on** at the bottom reminds you.")}},
        Heading{T("Quick search")},
        Text{T("The field at the top of the sidebar (Edit › **Quick Search**, %1) finds the photos whose name, title, "
               "caption, keywords, author, place, camera or lens contain all the typed words; upper case and accents "
               "do not matter.").arg(keyText("quickSearch"))},
        Heading{T("Advanced search")},
        Text{T("Edit › **Advanced Search…** (%1) has two parts:").arg(keyText("advancedSearch"))},
        List{{T("**Name List:** paste the names the client chose (from a client gallery or an e-mail). Commas, spaces, "
                "quotes and extensions do not matter, and a number alone finds the photo whose name ends with it. The "
                "app says how many it found and which names are not in the folder. **Show Only** shows them; **Show "
                "and Assign** also gives them stars, a color or a pick, in one step that can be undone."),
              T("**Criteria:** camera, lens, from and to a date and time, ISO and focal length. A photo without that detail doesn't pass.")}},
        Text{T("**Clear Search** turns them off. While they're on, an icon in the band reminds you.")},
    }));
    // In the inspector topic only the opening Text takes a key (the inspector toggle); the List
    // and the last Text are plain.
    all.push_back(topic("inspector", "Inspector and histogram", "view-right-new", {
        Text{T("The panel on the right (View › **Show Inspector**, %1, or the **Inspector** button at the top right) shows the "
               "active photo: in the grid the selected one, in the big photo the one on screen. At the next launch it "
               "is open or closed as you left it.").arg(keyText("toggleInspector"))},
        List{{T("**At the top:** the file name and the shot in one line."),
              T("**Zoom:** **Fit**, **100%** and a slider from 10% to 400%, for the big photo."),
              T("**Histogram:** red, green, blue and brightness, as in Lightroom, with how much is clipped in the shadows and in the highlights."),
              T("**Rating:** stars, the five colors (purple too) and **Pick**, **Unflagged**, **Reject**."),
              T("**Shooting, Camera, File, Location, IPTC:** only the details the photo really has. With a corrected "
                "camera clock, Shooting also shows the corrected time; with GPS, **Open in Maps**."),
              T("**All Metadata:** everything in the file, group by group, to select and copy. Closed until you open it.")}},
        Text{T("Click the title of a section to close or open it: Tessora remembers.")},
    }));
    // The XMP topic is a lead Text, a four-item List and three Heading/Text pairs, with no keys to
    // fill in.
    all.push_back(topic("xmp", "XMP and Lightroom", "document-properties", {
        Text{T("Stars, colors, picks and rejects go into the XMP sidecar next to each RAW (DSC01234.xmp), the file that "
               "Lightroom, darktable, digiKam and Capture One read. When the sidecar is already there (with your "
               "catalog's adjustments, say) only the rating, the label and the flag change, and everything else stays "
               "as it was.")},
        List{{T("The writing happens in the background. The bottom bar says **XMP: all written**, or how many are still being written."),
              T("If a sidecar can't be written (a read-only folder, a disk removed), the bar turns orange. The ratings stay in Corvane Tessora all the same."),
              T("When a folder opens, the app reads the sidecars already there, so photos rated in Lightroom or in "
                "another catalog show their marks."),
              T("JPEG, HEIC, TIFF, PNG and DNG keep their XMP inside the file, and the app never writes into the "
                "photos, so their ratings stay in Corvane Tessora. A JPEG next to its RAW never overwrites the RAW's sidecar.")}},
        Heading{T("Color label names")},
        Text{T("Lightroom shows a color label only when its name is in Lightroom's language (Red in English, Rosso in "
               "Italian). In Preferences › **Color label names in XMP**, **Automatic** uses the names already in the "
               "folder's XMP files, otherwise the language of the system; or choose **Lightroom in English** or "
               "**Lightroom in Italian**.")},
        Heading{T("Importing into Lightroom")},
        Text{T("Import the folder after choosing, since Lightroom reads the sidecars as it imports. For photos already "
               "in the catalog, select them and choose Metadata › **Read Metadata from Files**.")},
        Heading{T("Stacks in Lightroom")},
        Text{T("Lightroom does not read stacks from XMP files. With Preferences › **Write stacks to XMP for Lightroom** "
               "every RAW of a stack gets a keyword such as Corvane › HDR › HDR-0007 in its sidecar; in Lightroom "
               "click the keyword, select the photos and group them into a stack. Other keywords are not touched, and "
               "**Remove Corvane Keywords from This Folder** takes the app's keywords away.")},
    }));
    // In the rejected-photos topic, the opening Text takes the close-tab key and the last Text
    // takes the undo key; the List and the middle Texts are plain.
    all.push_back(topic("discards", "Rejected photos on closing", "user-trash", {
        Text{T("When a tab is closed (✕ or %1) or the app quits and the folder has rejected photos, and only then, "
               "the app asks a question such as **There are 140 rejected photos in “Tenerife”. Set them aside?**")
                 .arg(keyText("closeTab"))},
        List{{T("**Move to _Scartate:** into a _Scartate folder next to the photos."),
              T("**Move to Trash:** into the desktop's Trash, where you can still recover them."),
              T("**Leave Them** (Esc): everything stays where it is.")}},
        Text{T("Each photo travels with its RAW+JPEG twin and its XMP files. A photo whose twin was kept stays where "
               "it is, and so does one picked again in another catalog after it was rejected. Nothing is ever "
               "overwritten and nothing is ever deleted for good.")},
        Text{T("**Remember for this folder** applies the same choice next time without asking; Preferences › "
               "**Rejected Photos When Closing** lists those folders, to change the choice or forget it.")},
        Heading{T("Bringing them back")},
        Text{T("%1 right after brings the photos back. Later, even after a restart, Photo › **Restore Moved Rejects** "
               "brings back what was moved from that folder; Photo › **Move Rejected Photos…** asks the same question "
               "at any time.").arg(keyText("undo"))},
    }));
    // The settings topic puts the preferences key in the first Text, then one List item per
    // preference, in the order the text says they appear.
    all.push_back(topic("settings", "Settings", "preferences-system", {
        Text{T("Edit › **Preferences…** (%1), from top to bottom:").arg(keyText("preferences"))},
        List{{T("**Hardware accelerator:** faster scaled JPEG decoding, lighter on the computer. Turn it off only if a photo looks strange."),
              T("**Group bracketed shots into stacks** and **Propose panoramas**."),
              T("**Write stacks to XMP for Lightroom**, with the button that removes our keywords from the open folder."),
              T("**Advance automatically after rating**, with the delay (0 to 2 seconds)."),
              T("**Zoom start:** where the zoom menu starts at every launch."),
              T("**Color label names in XMP**."),
              T("**Camera Bodies:** the clock corrections shared with Corvane Velisto, to reset one by one or all together."),
              T("**Rejected Photos When Closing:** the folders with a remembered choice."),
              T("**Language:** same as the system, English or Italian. The app reopens to change it; the open folders stay."),
              T("**Check for updates automatically**, and **Check Now**.")}},
        Text{T("Whether this guide opens at launch is decided by **Show at launch**, at the bottom left of the guide.")},
    }));
    // The shortcut topic is generated rather than written. After a lead Text, each section of
    // KeyGuideSection::all() adds a Heading with its title and one Shortcuts block with its rows,
    // so the guide and the shortcut window show the same list. It reads the cached list, which is
    // built once like this book.
    std::vector<GuideBlock> keys{Text{T("The same list is always in Help › **Keyboard Shortcuts**.")}};
    for (const KeyGuideSection& section : KeyGuideSection::all()) {
        keys.push_back(Heading{section.title});
        Shortcuts rows;
        // Only keys and what are copied; the command names exist for checking and are not shown.
        for (const KeyGuideRow& row : section.rows) rows.rows.push_back({row.keys, row.what});
        keys.push_back(std::move(rows));
    }
    // keys is moved into the topic, just as the literal block lists are.
    all.push_back(topic("keys", "Keyboard shortcuts", "input-keyboard", std::move(keys)));
    // The speed topic's List items take no keys; only the closing Note takes the report-problem
    // key.
    all.push_back(topic("speed", "Speed", "media-seek-forward", {
        Text{T("Tessora is made to keep up with your hand, even on a card with thousands of RAW files, without weighing on the computer.")},
        List{{T("The photos are shown from the previews inside the files, at the size of the screen; the RAW is "
                "developed only when you zoom in and stay on a photo."),
              T("The next photos are prepared while you look at this one. Holding an arrow down does not pile up "
                "work: only the photo you stop on is prepared."),
              T("The grid asks only for the thumbnails on screen, and a couple of rows above and below."),
              T("Photo details, stacks and clock proposals are read in the background: you can start rating at once."),
              T("Preferences › **Hardware accelerator**, on by default, makes decoding faster and lighter.")}},
        Text{T("Want to see the numbers? In the big photo press **I**: among other things it shows how long the photo took to appear after the key.")},
        Note{T("Still slow on your computer? Tell us with Help › **Report a Problem…** (%1).").arg(keyText("reportProblem"))},
    }));
    // The questions topic has one Question block per translated question and answer. The update
    // answer shows only the host part of the maker's site URL, since QUrl::host() drops the
    // scheme, path and port. The undo answer and the last answer each fill in one key.
    all.push_back(topic("questions", "Questions", "help-faq", {
        Question{T("Does Corvane Tessora change my photos?"),
                 T("No, it only reads them. The ratings go into the XMP sidecars next to the RAW files and into the "
                   "app's own diary. Photos are moved only when you choose to set the rejects aside, and they can always come back.")},
        Question{T("Where are my ratings?"),
                 T("In Corvane Tessora on this computer: reopen the folder and they are there. For RAW files also in "
                   "the XMP sidecars, so they travel with the folder to another disk or another computer.")},
        Question{T("Which files does it read?"),
                 T("RAW from every major brand (Sony, Canon, Nikon, Fujifilm, Panasonic, OM System and Olympus, Pentax, "
                   "Leica, Hasselblad, Phase One and others), JPEG, HEIC, TIFF and PNG. Videos are not shown yet.")},
        Question{T("The stars don't show up in Lightroom."),
                 T("Lightroom does not read photos already in its catalog again on its own: select them and choose "
                   "Metadata › **Read Metadata from Files**. For colors check Preferences › **Color label names in "
                   "XMP**. JPEG files keep their ratings only in the app.")},
        Question{T("I set aside a photo by mistake."),
                 T("Press %1, or choose Photo › **Restore Moved Rejects**: it goes back where it was, with its twin and its XMP files.")
                     .arg(keyText("undo"))},
        Question{T("Does it work with Corvane Velisto?"),
                 T("Yes. The camera bodies and their clock corrections are shared: a time aligned in one app is aligned in the other.")},
        Question{T("The app is not in my desktop's menus."),
                 T("The beta does not come from your distribution's software store. Once, after building it, run "
                   "**scripts/install-desktop**: Corvane Tessora then appears among your applications and in Open With.")},
        Question{T("How do I get a new version?"),
                 T("Once a day the app looks on %1 for a new beta and tells you when there is one, with the page to "
                   "download it from. To look right away, choose Help › **Check for Updates…**.")
                     .arg(QUrl(QString::fromLatin1(AppIdentity::makerSite)).host())},
        Question{T("How do I report a problem?"),
                 T("Help › **Report a Problem…** (%1). You read the text before it's sent and choose whether to "
                   "include what the app was doing.").arg(keyText("reportProblem"))},
    }));
    return all;
}

}  // namespace

// Assembles the whole book: the translated application name, the topics, a translated PDF file
// name, the setting key that decides whether the guide opens at launch, and the brand color. Each
// call rebuilds the topics and translates again, unlike tessoraGuideBook().
GuideBook buildTessoraGuideBook() {
    GuideBook book;
    book.appName = T("Corvane Tessora");
    book.topics = topics();
    book.pdfName = T("Corvane-Tessora-Guide.pdf");
    book.launchKey = QString::fromLatin1(TessoraSettings::showsGuideAtLaunchKey);
    book.accent = AppIdentity::tessora().brandColor;
    return book;
}

// Callers get a reference to the one static book, while buildTessoraGuideBook() gives a fresh one.
const GuideBook& tessoraGuideBook() {
    // The interface language changes only with a relaunch, so the book built once stays right.
    static const GuideBook book = buildTessoraGuideBook();
    return book;
}

}  // namespace corvane
