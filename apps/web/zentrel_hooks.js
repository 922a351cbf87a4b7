// Appended to zentrel.js. The test hook: one zentrel-sim command against the running game,
// between two animation frames; returns what the command printed (the JSON for `dump`) and
// throws on a refused line.
Module['zentrelCommand'] = function(line) {
  if (!Module.zentrelReady) throw new Error('zentrelCommand: the game has not started');
  var ok = ccall('zentrel_command', 'number', ['string'], [String(line)]);
  var answer = UTF8ToString(_zentrel_command_output());
  if (!ok) throw new Error('zentrelCommand: ' + answer);
  return answer;
};
