document.write('<meta charset="ISO-8859-1">');
// café
