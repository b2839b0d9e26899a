// The page's own words in English and Hungarian, picked by the reader's browser and the issue's
// language (pelkoPageStrings). {name} marks what is filled in.
'use strict';

var PelkoStrings = {
  en: {
    loading: 'PELKO is loading…',
    progressOf: '{what}: {got} of {total} KB',
    progressSoFar: '{what}: {got} KB',
    program: 'Program',
    issue: 'Issue',
    retry: 'Try again',
    programFailed: 'Cannot load the program ({file}): {reason}',
    notLoaded: 'the request failed',
    fetchFailed: 'Cannot fetch {address}: {reason}',
    otherSite: 'The issue must come from this site: {address}',
    redirectedAway: 'The issue must come from this site: {address} leads to {final}',
    tooLarge: '{address} is larger than an issue file can be ({limit} bytes)',
    fileFailed: 'Cannot read {name}: {reason}',
    notAnIssue: '{name} is not a PELKO issue. Open an issue file (pelko-issue build makes ' +
        'one from its sources), or a program that pelko-issue bind made.',
    screen: "The magazine's screen",
    screenIn: "The magazine's screen (in {language})",
    forward: 'Fast-forward',
    forwardTitle: 'Hold to run 8 times as fast (or hold F)',
    heading: 'PELKO, a disk magazine of 1995',
    previousPage: 'Previous page',
    nextPage: 'Next page',
    closeArticle: 'Close the article',
    backToMenu: 'Back to the menu',
    skip: 'Skip the intro',
    menuSaid: '{name}: menu, {items}',
    menuSaidUntitled: 'Menu, {items}',
    oneItem: '1 item',
    items: '{count} items',
    pageSaid: '{name}, page {page} of {pages}',
    pictureSaid: '{name}: picture',
    introSaid: 'Intro',
    startSaid: 'Start-up',
    farewellSaid: 'Farewell',
    fullscreen: 'Fullscreen',
    open: 'Open an issue file…',
    again: 'Start again',
    copyLink: 'Link to here',
    inEdition: 'In the edition',
    linkCopied: 'Link copied: {link}',
    linkToCopy: 'Link to here: {link}',
    resume: 'Resume: {place}',
    topMenu: 'the top menu',
    placeRefused: 'Cannot open “{place}”: {fault}',
    buildFailed: 'The issue did not build:\n{messages}',
    help: 'Help',
    close: 'Close',
    turn: 'Turn the phone on its side for a larger picture.',
    helpTitle: 'What is PELKO?',
    helpWhat: 'PELKO plays a disk magazine of 1995 for MS-DOS PCs, remade to run here: a ' +
        'banner, an intro of pictures, then picture menus that lead to articles in {language} ' +
        'and to full-screen pictures. The page shows the project’s own demo issue, or the one ' +
        'you open.',
    helpChoose: 'Left click or tap: choose.',
    helpBack: 'Right click or two-finger tap: back.',
    helpForward: 'Hold » Fast-forward, or hold F: time runs 8 times as fast, for the ' +
        'banner, the intro and the fades.',
    helpKeyboard: 'Keyboard: Tab reaches the screen’s choices and then the page’s own ' +
        'buttons; the arrow keys move from choice to choice, Enter or Space chooses, Escape ' +
        'goes back, Page Up and Page Down turn an article’s pages. A screen reader hears each ' +
        'new screen named, and reads an article’s page as text.',
    helpOpen: '“Open an issue file…”, or a file dropped on the page, plays an issue of your ' +
        'own. The file stays on your device: it is never uploaded.',
    helpFullscreen: 'Fullscreen: the button, or the browser’s own key (F11). On a phone ' +
        'it turns the picture on its side where the browser allows it.',
    helpOffline: 'After one visit the page plays without the network too.',
    helpMotion: 'Where the system asks for reduced motion, “Skip the intro” goes to the ' +
        'first menu at once, past the intro’s fades and bouncing title.',
    licence: 'PELKO, free under the',
    licenceName: 'MIT licence',
  },
  hu: {
    loading: 'A PELKO töltődik…',
    progressOf: '{what}: {got} / {total} KB',
    progressSoFar: '{what}: {got} KB',
    program: 'Program',
    issue: 'Lapszám',
    retry: 'Újra',
    programFailed: 'A program nem tölthető be ({file}): {reason}',
    notLoaded: 'a kérés nem sikerült',
    fetchFailed: 'Nem sikerült letölteni: {address}: {reason}',
    otherSite: 'A lapszámnak erről az oldalról kell jönnie: {address}',
    redirectedAway: 'A lapszámnak erről az oldalról kell jönnie: {address} ide vezet: {final}',
    tooLarge: '{address} nagyobb, mint amekkora egy lapszám lehet ({limit} bájt)',
    fileFailed: 'Nem olvasható: {name}: {reason}',
    notAnIssue: '{name} nem PELKO-lapszám. Lapszámfájlt nyisson meg (a pelko-issue build ' +
        'készíti a forrásaiból), vagy a pelko-issue bind által készített programot.',
    screen: 'A magazin képernyője',
    screenIn: 'A magazin képernyője ({language} nyelvű)',
    forward: 'Gyorsítás',
    forwardTitle: 'Nyomva tartva nyolcszoros sebesség (vagy az F nyomva tartva)',
    heading: 'PELKO, egy 1995-ös lemezes magazin',
    previousPage: 'Előző oldal',
    nextPage: 'Következő oldal',
    closeArticle: 'A cikk bezárása',
    backToMenu: 'Vissza a menübe',
    skip: 'A bevezető átugrása',
    menuSaid: '{name}: menü, {items}',
    menuSaidUntitled: 'Menü, {items}',
    oneItem: '1 elem',
    items: '{count} elem',
    pageSaid: '{name}, {page}. oldal (összesen {pages})',
    pictureSaid: '{name}: kép',
    introSaid: 'Bevezető',
    startSaid: 'Indulás',
    farewellSaid: 'Búcsú',
    fullscreen: 'Teljes képernyő',
    open: 'Lapszám megnyitása…',
    again: 'Újrakezdés',
    copyLink: 'Link ide',
    inEdition: 'A webes kiadásban',
    linkCopied: 'Link másolva: {link}',
    linkToCopy: 'Link ide: {link}',
    resume: 'Folytatás: {place}',
    topMenu: 'a főmenü',
    placeRefused: 'Nem nyitható meg: „{place}”: {fault}',
    buildFailed: 'A lapszám nem készült el:\n{messages}',
    help: 'Súgó',
    close: 'Bezárás',
    turn: 'Fordítsa el a telefont a nagyobb képért.',
    helpTitle: 'Mi a PELKO?',
    helpWhat: 'A PELKO egy 1995-ös, MS-DOS-os lemezes magazint játszik le, úgy átírva, hogy ' +
        'itt is fusson: nyitókép, képes bevezető, majd képes menük, amelyek {language} nyelvű ' +
        'cikkekhez és teljes képernyős képekhez vezetnek. Az oldal a projekt saját ' +
        'bemutató lapszámát mutatja, vagy azt, amelyet megnyit.',
    helpChoose: 'Bal kattintás vagy koppintás: választás.',
    helpBack: 'Jobb kattintás vagy kétujjas koppintás: vissza.',
    helpForward: 'A » Gyorsítás gomb vagy az F nyomva tartva: az idő nyolcszor olyan gyorsan ' +
        'telik a nyitókép, a bevezető és az áttűnések alatt.',
    helpKeyboard: 'Billentyűzet: a Tab a képernyő választásaihoz, majd az oldal saját ' +
        'gombjaihoz visz; a nyilak választásról választásra lépnek, az Enter vagy a Szóköz ' +
        'választ, az Escape visszalép, a Page Up és a Page Down lapoz a cikkben. A ' +
        'képernyőolvasó minden új képernyő nevét bemondja, a cikk oldalát szövegként olvassa.',
    helpOpen: 'A „Lapszám megnyitása…” vagy az oldalra húzott fájl saját lapszámot játszik le. ' +
        'A fájl az Ön eszközén marad: sehová sem töltődik fel.',
    helpFullscreen: 'Teljes képernyő: a gomb vagy a böngésző saját billentyűje (F11). ' +
        'Telefonon, ahol a böngésző engedi, fekvő helyzetbe fordítja a képet.',
    helpOffline: 'Egy látogatás után az oldal hálózat nélkül is működik.',
    helpMotion: 'Ha a rendszer kevesebb mozgást kér, „A bevezető átugrása” azonnal az első ' +
        'menübe visz, a bevezető áttűnései és pattogó címe nélkül.',
    licence: 'A PELKO szabadon használható:',
    licenceName: 'MIT-licenc',
  },
};

// The words to speak for an issue in issueLanguage (a BCP 47 tag; null while no issue is known).
// The reader's browser asks for its first language: where the page has words for it, they win.
// Else the page speaks the issue's language, as the screen does, where it has words for it; else
// the first of the browser's other languages that it has words for, else English.
function pelkoPageStrings(issueLanguage) {
  var languages = navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language];
  var primary = function(tag) { return String(tag || '').split('-')[0].toLowerCase(); };
  var asked = [languages[0], issueLanguage].concat(Array.prototype.slice.call(languages, 1));
  var known = function(code) { return Object.prototype.hasOwnProperty.call(PelkoStrings, code); };
  var code = asked.map(primary).find(known) || 'en';
  return {code: code, text: PelkoStrings[code]};
}
