// The names the page (index.html), its art workers and the tests share with the program's own
// JavaScript: the compiler that shrinks zentrel.js renames every other property, so these are
// declared here to stay as they are.
var ZentrelShared = {};
// On Module: set by the page or the program, read by the other.
ZentrelShared.zentrelArt;
ZentrelShared.zentrelArtAssembly;
ZentrelShared.zentrelArtPut;
ZentrelShared.zentrelArtRows;
ZentrelShared.zentrelCommand;
ZentrelShared.zentrelFatal;
ZentrelShared.zentrelFont;
ZentrelShared.zentrelKeys;
ZentrelShared.zentrelLanguage;
ZentrelShared.zentrelPageLog;
ZentrelShared.zentrelPresses;
ZentrelShared.zentrelReady;
ZentrelShared.onZentrelReady;
ZentrelShared.zentrelStorageListeners;
ZentrelShared.zentrelToast;
ZentrelShared.zentrelWasAway;
// Module.zentrelArt: what the art workers delivered.
ZentrelShared.active;
ZentrelShared.families;
ZentrelShared.done;
ZentrelShared.files;
ZentrelShared.names;
ZentrelShared.madeHere;
// A delivered file, a band of rows, the font.
ZentrelShared.name;
ZentrelShared.width;
ZentrelShared.height;
ZentrelShared.data;
ZentrelShared.rgba;
ZentrelShared.bytes;
ZentrelShared.error;
// performance.measure's options.
ZentrelShared.start;
ZentrelShared.end;
