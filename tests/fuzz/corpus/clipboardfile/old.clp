one
  two, three 
